/*
 * Runs the static L10n service against a table and a settings file written for the test, and
 * follows the chosen language into the stored preference "local:Lang". Prepare makes the service
 * ready and settles the stored language; switching afterwards changes the current language and the
 * preference together.
 */
#include "game/configs/localization/l10n.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace rumpus::configs {
namespace {

class L10nService : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // L10n keeps its state between tests, so it is cleared both before and after each one.
        L10n::Reset();
        WriteContent("Lockit.csv", "Key,English,Russian\nhello,Hello,Привет\nloadingTip1,Tip,Совет\n");
        WriteContent("Settings/LocalizationSettings.json",
                     R"({"Items": [{"Language": "English"}, {"Language": "Russian", "Disabled": false},
                                   {"Language": "Spanish", "Disabled": true}]})");
    }
    void TearDown() override {
        L10n::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(L10nService, StoresTheDeviceLanguageOnFirstUseAndSwitches) {
    EXPECT_FALSE(L10n::IsReady());
    // Removing the key imitates a first run, where Prepare has to store a language itself.
    engine::Prefs::DeleteKey("local:Lang");
    L10n::Prepare();
    EXPECT_TRUE(L10n::IsReady());
    EXPECT_TRUE(engine::Prefs::HasKey("local:Lang"));

    L10n::SwitchLanguageTo(SystemLanguage::Russian);
    EXPECT_EQ(engine::Prefs::GetString("local:Lang"), "Russian");
    EXPECT_EQ(L10n::Current(), SystemLanguage::Russian);
    EXPECT_EQ(L10n::Localize("hello"), "Привет");
    EXPECT_EQ(L10n::GetAllWithPrefix("loadingTip"), std::vector<std::string>{"loadingTip1"});

    try {
        L10n::SwitchLanguageTo(SystemLanguage::Spanish);
        FAIL() << "Spanish is disabled";
    } catch (const UnsupportedLanguageError& error) {
        EXPECT_STREQ(error.what(), "Language Spanish is not supported");
    }
    // The refused switch must leave the earlier language in place.
    EXPECT_EQ(L10n::Current(), SystemLanguage::Russian);
}

TEST_F(L10nService, StaleStoredLanguageIsReplacedNotFatal) {
    engine::Prefs::SetString("local:Lang", "Klingon");
    L10n::Prepare();
    EXPECT_TRUE(L10n::IsReady());
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log_->Contains("Klingon"));
    // Only the replacement is checked, since the language that takes over depends on the device.
    EXPECT_NE(engine::Prefs::GetString("local:Lang"), "Klingon");
}

}  // namespace
}  // namespace rumpus::configs
