/*
 * Runs the localized components in real scenes and reads back the text or font they choose. The
 * fixture writes the table, the language settings and two small scenes, then each test decides
 * when L10n::Prepare runs relative to loading a scene. That order is what differs between the
 * label test, where the table is ready first, and the loading tip, which has to wait for it. The
 * font test calls its component directly.
 */
#include "game/configs/localization/localized_views.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/font.h"
#include "engine/ui/register_components.h"
#include "engine/ui/text.h"
#include "game/configs/localization/l10n.h"
#include "game/core/framework/module_hooks.h"
#include "support/engine_fixture.h"

namespace {

using namespace rumpus::configs;

class LocalizedViewsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scene files name components by type, such as "LocalizedText" and "Text", so both
        // sets are registered before a scene is loaded.
        rumpus::core::RegisterGameComponents();
        engine::ui::RegisterComponents();
        L10n::Reset();
        // The doubled backslash puts a backslash and an n into the file; the label shows them as a
        // line break.
        WriteContent("Lockit.csv", "Key,English\nhello,Hello\\nthere\nloadingTipOnly,Keep kicking\n");
        WriteContent("Settings/LocalizationSettings.json", R"({"Items": [{"Language": "English"}]})");
        WriteContent("Scenes/Menu.json", R"({"objects": [
            {"name": "Label", "components": [{"type": "Text"}, {"type": "LocalizedText", "key": "hello"}]},
            {"name": "Missing", "components": [{"type": "Text"}, {"type": "LocalizedText", "key": "no_such_key"}]}]})");
        WriteContent("Scenes/Loading.json", R"({"objects": [
            {"name": "Tip", "components": [{"type": "Text", "text": "old"}, {"type": "LoadingTipView"}]}]})");
    }
    void TearDown() override {
        L10n::Reset();
        EngineTest::TearDown();
    }
    // The name must belong to an object of the loaded scene that has a Text component, since
    // neither lookup is checked.
    std::string TextOf(const char* name) {
        return engine::GameObject::Find(name)->GetComponent<engine::ui::Text>()->GetText();
    }
};

TEST_F(LocalizedViewsTest, LabelsShowTheTextOfTheirKey) {
    L10n::Prepare();
    engine_->Scenes().LoadScene("Menu");
    Frames(1);
    EXPECT_EQ(TextOf("Label"), "Hello\nthere");
    EXPECT_EQ(TextOf("Missing"), "no_such_key") << "an unknown key shows itself";
}

TEST_F(LocalizedViewsTest, TheLoadingTipWaitsForTheTable) {
    // Prepare has deliberately not run yet. The scene gives Tip the text "old", so an empty text
    // proves that the view cleared it.
    engine_->Scenes().LoadScene("Loading");
    Frames(1);
    EXPECT_EQ(TextOf("Tip"), "") << "cleared until the table is ready";
    // However many frames pass, no tip or bare key may appear before the table is ready.
    Frames(30);
    EXPECT_EQ(TextOf("Tip"), "");
    L10n::Prepare();
    Frames(16);  // the tip checks every quarter second
    // The table holds a single tip, so the expected text does not depend on which one is picked.
    EXPECT_EQ(TextOf("Tip"), "Keep kicking");
}

TEST_F(LocalizedViewsTest, FontsAreSubstitutedOnlyForCyrillicScripts) {
    engine_->Scenes().CreateScene("Test");
    auto& object = engine::GameObject::Create("Fonts");
    auto& view = object.AddComponent<LocalizedFontsView>();
    auto plain = engine::ui::Font::Load("DejaVuSans");
    auto condensed = engine::ui::Font::Load("DejaVuSansCondensed");
    // If both names gave the same font, the checks below could not tell a substitution from none.
    ASSERT_NE(plain, condensed);
    // The pair is the original font, then its substitute.
    view.fonts.push_back({plain, condensed});
    struct Case {
        SystemLanguage language;
        bool cyrillic;
    };
    // The script decides, not the language family: Czech is Slavic but written in Latin letters,
    // so it keeps the plain font.
    for (auto c : {Case{SystemLanguage::Russian, true}, Case{SystemLanguage::Ukrainian, true},
                   Case{SystemLanguage::Belarusian, true}, Case{SystemLanguage::Bulgarian, true},
                   Case{SystemLanguage::English, false}, Case{SystemLanguage::Spanish, false},
                   Case{SystemLanguage::Czech, false}}) {
        EXPECT_EQ(view.GetLocalizedFont(plain, c.language), c.cyrillic ? condensed : plain)
            << static_cast<int>(c.language);
        // A font without a substitution stays itself in every script.
        EXPECT_EQ(view.GetLocalizedFont(condensed, c.language), condensed) << static_cast<int>(c.language);
    }
    L10n::Prepare();  // the game plays English: never substituted
    // Without a language argument the view goes by the current language of L10n.
    EXPECT_EQ(view.GetLocalizedFont(plain), plain);
}

}  // namespace
