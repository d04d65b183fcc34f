#pragma once
// The material the save key is derived from: 32 bytes of key data and an 8-byte salt. Every build
// ships the same default pair in "Settings/SaveKeyMaterial" (so each build reads the files of every
// other); RUMPUS_SAVE_KEY_DATA and RUMPUS_SAVE_SALT (hexadecimal) override either half. A malformed
// value is a SaveKeyError that names its source; the values themselves never appear in a message.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/saves/save_json.h"

namespace rumpus::saves {

struct SaveKeyMaterial {
    static constexpr size_t kKeyDataBytes = 32;
    static constexpr size_t kSaltBytes = 8;
    static constexpr const char* kResourcePath = "Settings/SaveKeyMaterial";
    static constexpr const char* kKeyDataVariable = "RUMPUS_SAVE_KEY_DATA";
    static constexpr const char* kSaltVariable = "RUMPUS_SAVE_SALT";

    std::vector<uint8_t> keyData;
    std::vector<uint8_t> salt;

    using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

    // The packaged settings with the process environment's overrides.
    static SaveKeyMaterial Load();
    // The same from a given settings document (null: no settings file) and environment.
    static SaveKeyMaterial Resolve(const Json& settings, const EnvironmentLookup& environment);
    static EnvironmentLookup ProcessEnvironment();
};

// Hexadecimal text of exactly `bytes` bytes (either case); otherwise a SaveKeyError naming `source`.
std::vector<uint8_t> ParseKeyHex(std::string_view text, size_t bytes, std::string_view source);

}  // namespace rumpus::saves
