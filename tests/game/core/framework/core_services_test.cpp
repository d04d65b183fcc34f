/*
 * Tests the small services of the framework against real preferences and content files: the stored
 * user id, values kept under "local:" keys, settings loaded by type name, and the random helpers.
 * Most tests write a preference or file, construct the service, and then look at its value, the
 * stored text and the log. The enum and settings types declared first exist only for these tests.
 */
#include <gtest/gtest.h>

#include <regex>

#include "game/core/framework/extensions.h"
#include "game/core/framework/inspector_settings.h"
#include "game/core/framework/player_prefs_stored_value.h"
#include "game/core/framework/universal_user_id_storage.h"
#include "support/engine_fixture.h"

namespace rumpus::core {
enum class Flavour { Plain, Spicy };
}  // namespace rumpus::core
// The specialization has to be visible before PlayerPrefsStoredValue<Flavour> is first used,
// because the enum is stored by these names and read back through them.
template <>
struct engine::EnumNames<rumpus::core::Flavour> {
    using F = rumpus::core::Flavour;
    static constexpr std::pair<F, std::string_view> members[] = {{F::Plain, "Plain"}, {F::Spicy, "Spicy"}};
};

namespace test_settings {
struct KickSettingsData {
    double force = 0;
};
// nlohmann::json finds this function by argument-dependent lookup, so it must stay in the
// namespace of KickSettingsData. at() throws if "force" is missing.
inline void from_json(const nlohmann::json& j, KickSettingsData& d) { d.force = j.at("force").get<double>(); }
struct KickSettings : rumpus::core::InspectorSettings<KickSettingsData> {
    int loaded = 0;
    void OnLoaded() override { ++loaded; }
};
}  // namespace test_settings

namespace {

using namespace rumpus::core;

class CoreServicesTest : public testing_support::EngineTest {};

TEST_F(CoreServicesTest, UniversalUserIdIsMadeOnceAndKeptEvenWhenEmpty) {
    PlayerPrefsUniversalUserIdStorage first;
    first.PostConstruct();
    EXPECT_TRUE(std::regex_match(first.Uuid(), std::regex("u[A-Za-z0-9+/]{20}"))) << first.Uuid();
    engine::Prefs::Reload();  // written to disk at once
    PlayerPrefsUniversalUserIdStorage second;
    second.PostConstruct();
    EXPECT_EQ(second.Uuid(), first.Uuid());

    // An empty id that is present must be returned as it stands; a new id is made only when the
    // key is absent.
    engine::Prefs::SetString(PlayerPrefsUniversalUserIdStorage::kKey, "");
    PlayerPrefsUniversalUserIdStorage third;
    third.PostConstruct();
    EXPECT_EQ(third.Uuid(), "");
}

TEST_F(CoreServicesTest, UniversalUserIdUsesTheMixedEndianByteOrder) {
    std::array<uint8_t, 16> bytes{};
    // The reversed fields continue with 88 09 0a and so on up to 0f. In base64, 03 02 01 gives
    // "AwIB", 00 05 04 "AAUE", 07 46 88 "B0aI", 09 0a 0b "CQoL" and 0c 0d 0e "DA0O". With the
    // leading "u" that makes 21 characters, and the last byte, 0f, is not part of the id.
    for (size_t i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(i);
    // Canonical 00010203-0405-4607-8809-0a0b0c0d0e0f; first fields reversed: 03 02 01 00 05 04 07 46 ...
    EXPECT_EQ(PlayerPrefsUniversalUserIdStorage::MakeId(bytes), "uAwIBAAUEB0aICQoLDA0O");
}

TEST_F(CoreServicesTest, StoredBoolRestoresOnlyExactTrue) {
    struct Case {
        const char* stored;
        bool expected;
    };
    for (auto c : {Case{"True", true}, Case{"true", false}, Case{"False", false}, Case{"", false}}) {
        engine::Prefs::SetString("local:sound", c.stored);
        // The default is true, so a false result shows that the stored text was read and not
        // replaced by the default.
        PlayerPrefsStoredValue<bool> value("sound", true);
        EXPECT_EQ(value.Value(), c.expected) << c.stored;
    }
}

TEST_F(CoreServicesTest, AnAbsentKeyWritesTheDefaultAndCallsBackOnce) {
    std::vector<bool> calls;
    // The callback already runs inside the constructor, so whatever it captures must exist before
    // the value does.
    PlayerPrefsStoredValue<bool> value(
        "music", [&](bool v) { calls.push_back(v); }, true);
    EXPECT_EQ(engine::Prefs::GetString("local:music"), "True");
    EXPECT_EQ(calls, std::vector<bool>{true});
    value.SetValue(false);
    EXPECT_EQ(engine::Prefs::GetString("local:music"), "False");
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST_F(CoreServicesTest, AStaleEnumNameFallsBackToTheDefaultAndIsRewritten) {
    engine::Prefs::SetString("local:flavour", "Spicy");
    EXPECT_EQ(PlayerPrefsStoredValue<Flavour>("flavour", Flavour::Plain).Value(), Flavour::Spicy);
    engine::Prefs::SetString("local:flavour", "Sour");
    PlayerPrefsStoredValue<Flavour> stale("flavour", Flavour::Plain);
    EXPECT_EQ(stale.Value(), Flavour::Plain);
    EXPECT_EQ(engine::Prefs::GetString("local:flavour"), "Plain");
    EXPECT_EQ(log_->Count("Stored value 'Sour' of local:flavour"), 1);
}

TEST_F(CoreServicesTest, UnsupportedStoredTypesFailWithTheTypeName) {
    try {
        PlayerPrefsStoredValue<int> bad("count", 3);
        // Reached only if the constructor did not throw.
        FAIL();
    } catch (const UnsupportedStoredTypeError& e) {
        EXPECT_STREQ(e.what(), "type int is not supported yet in PlayerPrefsStoredValue");
    }
}

TEST_F(CoreServicesTest, SettingsLoadFromTheirDataTypeNameOrLogTheMissingPath) {
    // This half must come before WriteContent, while the settings file does not exist yet.
    // OnLoaded is not called when nothing was loaded.
    test_settings::KickSettings missing;
    missing.PostConstruct();
    EXPECT_FALSE(missing.HasData());
    EXPECT_EQ(missing.loaded, 0);
    EXPECT_EQ(log_->Count("Error while loading settings from path Settings/KickSettingsData"), 1);

    WriteContent("Settings/KickSettingsData.json", R"({"force": 7.5})");
    test_settings::KickSettings present;
    present.PostConstruct();
    ASSERT_TRUE(present.HasData());
    EXPECT_DOUBLE_EQ(present.Data->force, 7.5);
    EXPECT_EQ(present.loaded, 1);
}

TEST_F(CoreServicesTest, RandomElementAndShuffle) {
    EXPECT_FALSE(RandomElement(std::vector<int>{}).has_value());
    EXPECT_EQ(RandomElement(std::vector<int>{42}), 42);
    EXPECT_TRUE(Shuffle(std::vector<int>{}).empty());
    const std::vector<int> input = {1, 2, 3, 4, 5, 6, 7, 8};
    auto shuffled = Shuffle(input);
    EXPECT_EQ(input, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, input);
    // Every position is reachable: over many shuffles the first slot sees every value.
    std::set<int> firsts;
    // With an even shuffle, the chance that a given value never comes first in 200 rounds is
    // (7/8)^200, about 3 in 10^12, so a failure here points to the shuffle and not to bad luck.
    for (int i = 0; i < 200; ++i) firsts.insert(Shuffle(input).front());
    EXPECT_EQ(firsts.size(), input.size());
}

}  // namespace
