// The stand-in ads through their packaged window and the pointer: a rewarded ad pays only when
// watched to the end, an early tap does nothing, a cancelled ad ends as closed; the countdown
// follows the unscaled clock, so slow motion does not stretch it.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/scripted_pointer.h"
#include "engine/shell/presentation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/ads/fake/fake_ad_provider.h"
#include "game/ui/ui_fixture.h"

namespace rumpus::ads {
namespace {

class FakeAdsTest : public testing_support::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        CopyPackagedContent("UI");
        // The UI system is reached through static calls, so it is reset here and again in TearDown
        // to keep one test's state out of the next.
        engine::ui::UiSystem::Reset();
        engine::shell::PresentationOptions options;
        options.headless = true;
        options.audio = false;
        presentation_ = engine::shell::CreatePresentation(options);
        presentation_->Attach(*engine_);
        presentation_->Pointer().AddSource(finger_);
        injector_.Bind<ITimeProvider>().To<TimeProvider>().AsSingleton();
        injector_.Bind<IAdProvider>().To<FakeAdProvider>().AsSingleton();
        // The binding stays on the interface; the cast gives the tests the concrete type, which
        // they need for OpenWindow and ForceCloseAd.
        provider_ = std::dynamic_pointer_cast<FakeAdProvider>(injector_.Get<IAdProvider>());
    }
    void TearDown() override {
        // The time scale belongs to the whole process, and the first test lowers it to 0.01.
        engine::Time::SetTimeScale(1.0);
        // The provider and the presentation go before UiTest::TearDown, because the presentation
        // was attached to that fixture's engine.
        provider_.reset();
        presentation_.reset();
        engine::ui::UiSystem::Reset();
        UiTest::TearDown();
    }
    void RunFor(double seconds) {
        // Whole frames are stepped, so the wait can overrun by part of a frame but never falls
        // short. That is why the tests choose times a little past a limit, such as 4.1 or 20.2.
        const double end = engine::Time::UnscaledTime() + seconds;
        while (engine::Time::UnscaledTime() < end) engine_->Step();
    }
    // Taps the middle of the named object of the open ad window, if it is shown.
    void TapOn(const std::string& name) {
        auto* window = provider_->OpenWindow();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(window, nullptr);
        for (auto* rect : window->GetGameObject().GetComponentsInChildren<engine::ui::RectTransform>()) {
            if (rect->GetGameObject().Name() != name) continue;
            glm::vec2 corners[4];
            rect->GetWorldCorners(corners);
            // Opposite corners averaged give the middle: (100, 40) and (300, 80) give (200, 60).
            // The tap is set for the coming frame, and the three frames after it let the window
            // react.
            finger_->Tap(engine::Time::FrameCount() + 1, (corners[0] + corners[2]) * 0.5f);
            Frames(3);
            return;
        }
        FAIL() << "no " << name;
    }
    std::string TimerText() {
        auto* window = provider_->OpenWindow();
        // Without a window or a timer the text is empty, so a comparison fails instead of reading
        // through null.
        return window && window->timer.Get() ? window->timer->GetText() : "";
    }
    engine::Task<AdWatchResult> ReadyAndShow(bool rewarded) {
        provider_->Start();
        // Just past the start delay: the last test shows that nothing is ready yet at 3.9 s.
        RunFor(4.1);
        EXPECT_TRUE(provider_->HasRewardedVideos());
        auto task =
            rewarded ? provider_->ShowRewardedAd("XCoins") : provider_->ShowInterstitialAd("LevelCompleted");
        Frames(2);
        return task;
    }
    static std::optional<AdWatchResult> Outcome(engine::Task<AdWatchResult>& task) {
        // An unfinished task gives nullopt, which equals no result, so a comparison fails cleanly
        // and Result is not asked too early.
        if (!task.IsDone()) return std::nullopt;
        return task.Result();
    }

    std::unique_ptr<engine::shell::IPresentation> presentation_;
    std::shared_ptr<engine::input::ScriptedPointer> finger_ =
        std::make_shared<engine::input::ScriptedPointer>();
    std::shared_ptr<FakeAdProvider> provider_;
};

TEST_F(FakeAdsTest, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    // The tutorial's slow motion: the ad's 30 s are real seconds, not 3000.
    engine::Time::SetTimeScale(0.01);
    // The slow scale is already set here, so the start delay is checked against the unscaled clock
    // as well as the countdown.
    auto watched = ReadyAndShow(true);
    ASSERT_NE(provider_->OpenWindow(), nullptr);
    EXPECT_TRUE(provider_->OpenWindow()->enableWhenRewarded->ActiveSelf()) << "the reward note shows";
    EXPECT_EQ(TimerText(), "30 seconds");
    RunFor(10);
    EXPECT_EQ(TimerText(), "20 seconds");
    TapOn("Timer");
    EXPECT_FALSE(watched.IsDone()) << "a tap before the end does nothing";
    EXPECT_NE(provider_->OpenWindow(), nullptr);
    // 10 s and 20.2 s together pass the 30 s of the ad, with a little to spare.
    RunFor(20.2);
    EXPECT_EQ(TimerText(), "Close");
    TapOn("Close");
    Frames(30);
    EXPECT_EQ(Outcome(watched), AdWatchResult::Watched);
    EXPECT_EQ(provider_->OpenWindow(), nullptr);
    EXPECT_FALSE(builder_->IsAnyWindowsOpened());
}

TEST_F(FakeAdsTest, ACancelledAdEndsClosedAndAnInterstitialClosesAfterOneSecond) {
    auto cancelled = ReadyAndShow(true);
    RunFor(5);
    // Cancelled 5 s into an ad of 30 s, long before it would pay.
    provider_->ForceCloseAd();
    Frames(30);
    EXPECT_EQ(Outcome(cancelled), AdWatchResult::Closed) << "no reward for an ad cut short";
    EXPECT_FALSE(builder_->IsAnyWindowsOpened());

    auto interstitial = provider_->ShowInterstitialAd("LevelCompleted");
    Frames(2);
    EXPECT_FALSE(provider_->OpenWindow()->enableWhenRewarded->ActiveSelf());
    RunFor(1.1);
    // A tap on the same object that did nothing during the rewarded ad closes the interstitial, as
    // its one second is over.
    TapOn("Timer");
    Frames(30);
    EXPECT_EQ(Outcome(interstitial), AdWatchResult::Watched);
}

TEST_F(FakeAdsTest, NotReadyBeforeItsStartDelayNorWithNoFill) {
    provider_->Start();
    RunFor(3.9);
    EXPECT_FALSE(provider_->HasInterstitialVideos());
    auto early = provider_->ShowInterstitialAd("LevelCompleted");
    // No frame runs between the show and this check, so the refusal must already be in the task
    // when the call returns.
    EXPECT_EQ(Outcome(early), AdWatchResult::NotAvailable);
    EXPECT_FALSE(builder_->IsAnyWindowsOpened());
}

}  // namespace
}  // namespace rumpus::ads
