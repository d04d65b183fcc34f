#pragma once
// Bytes of a save <-> its JSON document: IV + AES-128-CBC over the BSON of the document. The key
// is derived once, when the packer is made. Reading falls back to UTF-16LE JSON text when the bytes
// do not decrypt and decode (nothing writes that form; it lets testers hand-edit a save).
#include <optional>
#include <span>
#include <vector>

#include "game/saves/save_json.h"
#include "game/saves/save_key_material.h"

namespace rumpus::saves {

class ISavePacker {
  public:
    virtual ~ISavePacker() = default;
    virtual std::vector<uint8_t> Pack(const Json& document) const = 0;
    // Throws SaveFormatError when neither form reads. A zero-length file is damaged, not absent:
    // a missing file never gets here.
    virtual Json Unpack(std::span<const uint8_t> bytes) const = 0;
};

class SavePacker : public ISavePacker {
  public:
    static constexpr int kKeySizeBits = 128;

    // The packaged key material with its environment overrides.
    SavePacker();
    explicit SavePacker(const SaveKeyMaterial& material);

    std::vector<uint8_t> Pack(const Json& document) const override;
    Json Unpack(std::span<const uint8_t> bytes) const override;
    // Only the encrypted form, without the text fallback (throws on failure).
    Json UnpackEncrypted(std::span<const uint8_t> bytes) const;

  private:
    std::vector<uint8_t> key_;
};

// The whole byte array as UTF-16 little-endian JSON text of an object. A leading byte-order mark is
// skipped; unpaired surrogates become U+FFFD; an odd last byte is dropped.
Json ParseUtf16Save(std::span<const uint8_t> bytes);
std::vector<uint8_t> ToUtf16Le(std::string_view utf8);

}  // namespace rumpus::saves
