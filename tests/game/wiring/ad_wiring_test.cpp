// The wallet and the advertiser in the running game: a completed level pays the backpack into
// the wallet, and the completing level shows a test interstitial when capping allows it.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/register_components.h"
#include "game/ads/ad_watch_history.h"
#include "game/ads/fake/fake_ad_provider.h"
#include "game/levels/level_signals.h"
#include "game/meta/wallet/backpack.h"
#include "game/ui/ui_builder.h"
#include "game/wiring/launch_options.h"
#include "game_start_fixture.h"

namespace {

using namespace rumpus;

// Extends the start fixture with what an interstitial needs to appear: UI templates, a capping
// configuration and a game scene with a UI root.
class AdWiringTest : public wiring_test::GameStartTest {
  protected:
    void SetUp() override {
        // Comes first because the base writes its own Game.json and copies the packaged Configs.
        // The writes below replace those, and nothing is loaded until the end of this method.
        GameStartTest::SetUp();
        engine::ui::RegisterComponents();
        CopyPackagedContent("UI");
        CopyPackagedContent("Ui");
        CopyPackagedContent("Input");
        // The level after the completed one, without its drawing.
        WriteContent(
            "Levels/Generated/area_tutorial_2.json",
            R"({"name": "area", "components": [{"type": "PrefabArea", "areaId": "area_tutorial_2"}]})");
        // Ads are allowed from level 1, the level the test completes. The 60 s cap covers
        // LevelCompleted, so a second ad there within a minute must be refused.
        WriteJson("Configs/interstitial.json",
                  {{"LevelToShowAd", 1},
                   {"GlobalTimeCapping", 45},
                   {"SpecificCappings",
                    {{{"PlacementsGroup", {"LevelCompleted", "LevelFailed"}}, {"TimeCapping", 60}}}}});
        // A game scene with a UI root, where the test ads open.
        WriteContent("Scenes/Game.json", R"({"objects": [
            {"name": "StartSceneLoader", "components": [{"type": "StartSceneLoader"}]},
            {"name": "GameSceneChecker", "components": [{"type": "GameSceneChecker"}]},
            {"name": "Level", "components": [{"type": "PrefabLevelParent"}]},
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                {"type": "UiRoot", "windowsParent": "Canvas/Windows", "popUpsParent": "Canvas/PopUps"}],
             "children": [{"name": "Windows", "components": [{"type": "RectTransform", "stretch": [0, 0, 0, 0]}]},
                          {"name": "PopUps", "components": [{"type": "RectTransform", "stretch": [0, 0, 0, 0]}]},
                          {"name": "Fader", "components": [{"type": "RectTransform", "stretch": [0, 0, 0, 0]},
                              {"type": "Image"}, {"type": "CanvasGroup"},
                              {"type": "Fader", "canvas": "Canvas/Fader", "fadeTime": 0.35}]}]}]})");
        // As in an autoplayed run, where nobody taps the test ads closed.
        wiring::LaunchOptions::Current().autoplay = true;
        // Loaded last, when the content and the launch options are in place, since the start reads
        // them.
        engine_->Scenes().LoadScene("Splash");
        ASSERT_TRUE(RunUntilStarted());
    }
    void TearDown() override {
        // The launch options are shared by the whole process, so without this reset later tests
        // would run as autoplayed.
        wiring::LaunchOptions::Current().autoplay = false;
        GameStartTest::TearDown();
    }
    template <class T>
    std::shared_ptr<T> Get() {
        // Resolves from the running application's own container, so a test gets the same bound
        // services the game uses. It needs the AppRoot object, and so a start that has happened.
        return engine::GameObject::Find("AppRoot")
            ->GetComponent<core::AppRoot>()
            ->Context()
            ->InjectionBinder()
            .GetInstance<T>();
    }
    // Measures unscaled time, so a changed time scale cannot stretch the wait. It steps whole
    // frames and may run past the end by part of one.
    void RunFor(double seconds) {
        const double end = engine::Time::UnscaledTime() + seconds;
        while (engine::Time::UnscaledTime() < end) engine_->Step();
    }
};

TEST_F(AdWiringTest, ACompletedLevelPaysTheBackpackAndShowsAnInterstitialWhenCappingAllows) {
    auto wallet = Get<meta::IWallet>();
    auto backpack = Get<meta::IBackpack>();
    auto history = Get<ads::IAdsWatchInfoProvider>();
    auto& bucks = meta::Bucks::SingleInstance();
    // Kept as the base for the sum checked later, so that check holds the payment alone.
    const double start = wallet->GetAmountOf(bucks).Value();
    EXPECT_EQ(start, 100.0) << "the configured starting balance";

    RunFor(4.1);  // the test ads are ready after their start delay
    // The cast gives access to OpenWindow, and it yields null if the container holds a different
    // provider.
    auto provider = std::dynamic_pointer_cast<ads::FakeAdProvider>(Get<ads::IAdProvider>());
    ASSERT_NE(provider, nullptr) << "no SDK back end: the test ads";
    Get<levels::LevelCompleting>()->Dispatch();
    // The opening is delayed, so frames are stepped until the window exists instead of checking
    // straight after the dispatch.
    ASSERT_TRUE(engine_->RunUntil([&] { return provider->OpenWindow() != nullptr; }, 600))
        << "the interstitial opens after the completing level's delay";
    // Nobody closes the ad here: autoplay, set in SetUp, makes it close itself within this time.
    RunFor(1.5);
    EXPECT_EQ(provider->OpenWindow(), nullptr) << "and closes itself once watched";
    EXPECT_TRUE(log_->Contains("Interstitial at LevelCompleted after level 1: Watched"));
    ASSERT_TRUE(history->LastAdWatchTime("LevelCompleted"));

    // With a start of 100 the wallet must end at 137. The backpack must end at 0, or the same
    // money could be paid again.
    backpack->Add(meta::MoneyExt::Of<meta::Bucks>(37));
    // LevelCompleted makes the payment, whereas LevelCompleting, dispatched above and below, leads
    // to the ad.
    Get<levels::LevelCompleted>()->Dispatch();
    Frames(2);
    EXPECT_EQ(wallet->GetAmountOf(bucks).Value(), start + 37);
    EXPECT_EQ(backpack->GetAmountOf(bucks).Value(), 0.0);

    // Only a few frames have passed since the ad closed, far less than 60 s. The refusal is also
    // delayed, so the test waits for its log line.
    Get<levels::LevelCompleting>()->Dispatch();
    EXPECT_TRUE(engine_->RunUntil(
        [&] { return log_->Contains("No interstitial at LevelCompleted after level"); }, 600))
        << "capped for 60 s after the last one";
    EXPECT_EQ(provider->OpenWindow(), nullptr);
}

}  // namespace
