/*
 * Assembles the key data and the salt from two sources, the environment and a settings document.
 * Load gathers both sources and hands them to Resolve, which looks up each half on its own, so one
 * may come from a variable and the other from the settings. Either way the text ends in
 * ParseKeyHex, which fixes its length and digits.
 */
#include "game/saves/save_key_material.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/resources/resources.h"

namespace rumpus::saves {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The environment is asked first and its answer is final: a malformed variable throws instead of
// falling back to the settings. Null settings count as a missing member.
std::vector<uint8_t> Half(const Json& settings, const char* member, const char* variable, size_t bytes,
                          const SaveKeyMaterial::EnvironmentLookup& environment) {
    if (auto value = environment(variable)) return ParseKeyHex(*value, bytes, variable);
    const std::string source = fmt::format("\"{}\" in {}", member, SaveKeyMaterial::kResourcePath);
    if (!settings.is_object() || !settings.contains(member)) {
        throw SaveKeyError(
            fmt::format("No save key material: {} is missing and {} is not set", source, variable));
    }
    const Json& value = settings.at(member);
    if (!value.is_string()) throw SaveKeyError(fmt::format("{} must be a hexadecimal text", source));
    return ParseKeyHex(value.get_ref<const std::string&>(), bytes, source);
}

}  // namespace

std::vector<uint8_t> ParseKeyHex(std::string_view text, size_t bytes, std::string_view source) {
    const auto fail = [&] {
        return SaveKeyError(
            fmt::format("{} must be {} hexadecimal digits ({} bytes)", source, bytes * 2, bytes));
    };
    // Checked before the loop so that index 2 * i + 1 stays inside the text. Key data needs 64
    // digits and the salt 16.
    if (text.size() != bytes * 2) throw fail();
    std::vector<uint8_t> out(bytes);
    for (size_t i = 0; i < bytes; ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) throw fail();
        // The first digit of a pair is the high half: "aF" gives 10 * 16 + 15 = 175.
        out[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return out;
}

SaveKeyMaterial SaveKeyMaterial::Resolve(const Json& settings, const EnvironmentLookup& environment) {
    SaveKeyMaterial material;
    material.keyData = Half(settings, "keyData", kKeyDataVariable, kKeyDataBytes, environment);
    material.salt = Half(settings, "salt", kSaltVariable, kSaltBytes, environment);
    return material;
}

SaveKeyMaterial::EnvironmentLookup SaveKeyMaterial::ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // Only an unset variable is absent. One set to an empty text counts as present and then
        // fails the length check in ParseKeyHex.
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

SaveKeyMaterial SaveKeyMaterial::Load() {
    Json settings;
    try {
        if (auto json = engine::Resources::LoadJson(kResourcePath)) settings = Json(*json);
    } catch (const engine::ResourceNotFoundError&) {
        // The parser's message may quote the file, so it is not passed on.
        throw SaveKeyError(fmt::format("{} is not valid JSON", kResourcePath));
    }
    return Resolve(settings, ProcessEnvironment());
}

}  // namespace rumpus::saves
