/*
 * Checks how the key data and the salt go from hexadecimal text to bytes, and which source wins
 * when there are two. Resolve is given a settings document and a lookup function in place of the
 * process environment, so its results depend on no real variable. Load takes neither argument, so
 * its test checks only the sizes. Bad input is expected to surface as SaveKeyError.
 */
#include "game/saves/save_key_material.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/log/log_sinks.h"
#include "game/saves/save_errors.h"

namespace {

using namespace rumpus::saves;

const std::string kKey = "00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF";
const std::string kSalt = "0102030405060708";

// The lambda keeps its own copy of the map, so the lookup stays valid after the caller's temporary
// is gone. An absent name gives nullopt, while a name mapped to "" gives an empty string; the
// malformed cases rely on that difference.
SaveKeyMaterial::EnvironmentLookup Env(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        if (auto it = values.find(name); it != values.end()) return it->second;
        return std::nullopt;
    };
}

TEST(SaveKeyMaterialTest, TheShippedSettingsAreTheDefault) {
    const auto shipped = SaveKeyMaterial::Load();
    EXPECT_EQ(shipped.keyData.size(), 32u);
    EXPECT_EQ(shipped.salt.size(), 8u);
    const auto fromFile = SaveKeyMaterial::Resolve(Json{{"keyData", kKey}, {"salt", kSalt}}, Env({}));
    EXPECT_EQ(fromFile.keyData[1], 0x11);
    EXPECT_EQ(fromFile.keyData[31], 0xFF);
    EXPECT_EQ(fromFile.salt, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(SaveKeyMaterialTest, TheEnvironmentOverridesEitherHalf) {
    const Json settings{{"keyData", kKey}, {"salt", kSalt}};
    const auto salted = SaveKeyMaterial::Resolve(settings, Env({{"RUMPUS_SAVE_SALT", "ffffffffffffffff"}}));
    EXPECT_EQ(salted.salt, std::vector<uint8_t>(8, 0xFF));
    EXPECT_EQ(salted.keyData[1], 0x11);
    // The settings are null here, so both halves have to come from the environment. Two digits
    // make one byte: 64 times 'a' becomes 32 bytes of 0xAA.
    const auto keyed = SaveKeyMaterial::Resolve(
        Json(), Env({{"RUMPUS_SAVE_KEY_DATA", std::string(64, 'a')}, {"RUMPUS_SAVE_SALT", kSalt}}));
    EXPECT_EQ(keyed.keyData, std::vector<uint8_t>(32, 0xAA));
}

TEST(SaveKeyMaterialTest, MalformedValuesAreClearErrorsThatNeverQuoteTheValue) {
    const Json settings{{"keyData", kKey}, {"salt", kSalt}};
    // The length is right at 64 and only the last character is no hexadecimal digit. The run of
    // b's makes a quoted value easy to find in the message.
    const std::string secretLooking = std::string(63, 'b') + "z";
    const std::vector<std::pair<std::string, SaveKeyMaterial::EnvironmentLookup>> cases = {
        {"RUMPUS_SAVE_KEY_DATA", Env({{"RUMPUS_SAVE_KEY_DATA", secretLooking}})},
        {"RUMPUS_SAVE_KEY_DATA", Env({{"RUMPUS_SAVE_KEY_DATA", ""}})},
        {"RUMPUS_SAVE_SALT", Env({{"RUMPUS_SAVE_SALT", "0102"}})},
    };
    for (const auto& [variable, env] : cases) {
        try {
            SaveKeyMaterial::Resolve(settings, env);
            ADD_FAILURE() << "accepted a malformed " << variable;
        } catch (const SaveKeyError& e) {
            EXPECT_NE(std::string(e.what()).find(variable), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("bbbb"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(SaveKeyMaterial::Resolve(Json{{"salt", kSalt}}, Env({})), SaveKeyError);
    EXPECT_THROW(SaveKeyMaterial::Resolve(Json{{"keyData", 5}, {"salt", kSalt}}, Env({})), SaveKeyError);
}

}  // namespace
