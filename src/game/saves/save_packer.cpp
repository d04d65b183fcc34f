/*
 * Turns a save document into encrypted bytes and back, with a second way in for UTF-16 text. Pack
 * goes from JSON to BSON to ciphertext, and UnpackEncrypted runs the same steps backwards with the
 * same key. Unpack tries that first and gives the bytes to ParseUtf16Save only when it throws. The
 * key is set in the constructor and only read afterwards.
 */
#include "game/saves/save_packer.h"

#include <fmt/format.h>

#include "engine/core/bounded_json.h"
#include "engine/log/log.h"
#include "game/saves/bson_json.h"
#include "game/saves/encryption_helper.h"

namespace rumpus::saves {

namespace {

// The lead byte carries the length and the top bits, and each later byte carries six more. U+20AC
// takes three bytes: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C, so E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf16LeToUtf8(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const size_t units = bytes.size() / 2;
    const auto unit = [&](size_t i) { return static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
    for (size_t i = 0; i < units; ++i) {
        const uint16_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
            // Each half of a pair carries ten bits above 0x10000: D83D DE00 gives 0x10000 + (0x3D
            // << 10) + 0x200 = 0x1F600. The extra ++i steps over the low half, which would
            // otherwise be read again as unpaired.
            AppendUtf8(out, 0x10000 + ((u - 0xD800u) << 10) + (unit(i + 1) - 0xDC00u));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else if (!(i == 0 && u == 0xFEFF)) {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace

// The JSON library quotes what it last read; from a damaged file that is the file's raw bytes,
// which do not belong in a log line.
std::string WithoutQuotedInput(std::string_view message) {
    // Without the marker find gives npos, and substr then keeps the whole message.
    return std::string(message.substr(0, message.find("; last read")));
}

Json ParseUtf16Save(std::span<const uint8_t> bytes) {
    const std::string text = Utf16LeToUtf8(bytes);
    int headers = 0;
    const auto countHeaders = [&](int depth, Json::parse_event_t event, Json& parsed) {
        // Depth 1 is the outermost object, so a component may have its own "header" member.
        // Repeats are counted during parsing because the finished document holds one member per
        // name.
        if (depth == 1 && event == Json::parse_event_t::key && parsed == "header" && ++headers > 1) {
            throw SaveFormatError("Duplicate header in save file");
        }
    };
    engine::JsonLimits limits;
    limits.maxDepth = kMaxSaveNesting;
    Json document;
    try {
        document = engine::ParseBoundedJson<Json>(text, limits, countHeaders);
    } catch (const engine::JsonTextError& e) {
        throw SaveFormatError("not JSON text: " + WithoutQuotedInput(e.what()));
    }
    RequireObject(document, "The save document");
    return document;
}

std::vector<uint8_t> ToUtf16Le(std::string_view utf8) {
    std::vector<uint8_t> out;
    out.reserve(utf8.size() * 2);
    const auto put = [&](uint32_t u) {
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
    };
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<uint8_t>(utf8[i]);
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // The mask drops the length bits of the lead byte: C3 A9 has one extra byte, so 0xC3 &
        // 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        // The bound on i + k stops a sequence cut off by the end of the text from reading past it.
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        i += static_cast<size_t>(extra) + 1;
        if (cp >= 0x10000) {
            // The reverse of the pairing in Utf16LeToUtf8: 0x1F600 leaves 0xF600, which splits
            // into 0x3D and 0x200, so D83D DE00.
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

SavePacker::SavePacker() : SavePacker(SaveKeyMaterial::Load()) {}

SavePacker::SavePacker(const SaveKeyMaterial& material)
    : key_(EncryptionHelper::GenerateKey(material.keyData, material.salt, kKeySizeBits / 8)) {}

std::vector<uint8_t> SavePacker::Pack(const Json& document) const {
    return EncryptionHelper::Encrypt(key_, JsonToBson(document), kKeySizeBits);
}

Json SavePacker::UnpackEncrypted(std::span<const uint8_t> bytes) const {
    return BsonToJson(EncryptionHelper::Decrypt(key_, bytes, kKeySizeBits));
}

// The warning is logged only when the text form is what the save turned out to be: a file that
// reads in neither form is reported once, by whoever asked for it, with both reasons.
Json SavePacker::Unpack(std::span<const uint8_t> bytes) const {
    if (bytes.empty()) throw SaveFormatError("The save file is empty");
    std::string encryptedReason;
    try {
        return UnpackEncrypted(bytes);
    } catch (const std::exception& e) {
        // Copied out because the exception ends with its handler, and the reason is needed if the
        // text form fails too.
        encryptedReason = e.what();
    }
    try {
        Json document = ParseUtf16Save(bytes);
        engine::Log::Warning("Can not decrypt save. May be, raw data is a text string");
        return document;
    } catch (const SaveFormatError& e) {
        throw SaveFormatError(
            fmt::format("neither an encrypted save ({}) nor save text ({})", encryptedReason, e.what()));
    }
}

}  // namespace rumpus::saves
