// The mediation adapter over the simulated back end: the capped retry schedule, the results the
// SDK's callbacks give, one pending ad per format, and the installer that binds the adapter only
// when a back end is configured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "engine/core/time.h"
#include "game/ads/fake/fake_ad_installer.h"
#include "game/ads/fake/fake_ad_provider.h"
#include "game/ads/mediation/applovin_max_ad_provider.h"
#include "game/ads/mediation/applovin_max_ads_installer.h"
#include "game/ads/mediation/simulated_ad_sdk.h"
#include "game/ui/ui_builder.h"
#include "ioc/command_binder.h"
#include "support/engine_fixture.h"

namespace rumpus::ads {
namespace {

// Checks the mediation adapter against a simulated SDK whose latency, ad length and failures each
// test can set. MediationTest binds settings, SDK and adapter in one container, and Start hands
// the tests both concrete objects, one to steer and one to watch. Time moves only by engine steps,
// so moments are compared with small margins. ProviderModulesTest instead runs the two installers
// over a settings file and environment variables, and looks at the type of provider the container
// gives.
const std::string kKey(86, 'k');

// The waits in the tests are built from these numbers. With a latency of 0.5 s, 1.2 s leaves room
// for two latencies before an ad must be ready, and 5.2 s outlasts an ad of 5 s.
AdSdkSettings Simulated() {
    AdSdkSettings s;
    s.backend = "simulated";
    s.sdkKey = kKey;
    s.interstitialUnit = "0123456789abcdef";
    s.rewardedUnit = "fedcba9876543210";
    s.bannerUnit = "00112233445566aa";
    s.simulated.latency = 0.5;
    s.simulated.adSeconds = 5.0;
    return s;
}

class MediationTest : public testing_support::EngineTest {
  protected:
    void Start(AdSdkSettings settings = Simulated()) {
        // The settings are copied here, so a test that changes its own copy after Start changes
        // nothing; later changes go through sdk_->Settings().
        injector_.Bind<AdSdkSettings>().ToValue(std::make_shared<AdSdkSettings>(settings));
        injector_.Bind<IAdMediationSdk>().To<SimulatedAdSdk>().AsSingleton();
        injector_.Bind<IAdProvider>().To<ApplovinMaxAdProvider>().AsSingleton();
        // Bound as a singleton, so this is the same object that any other request to the container
        // for the SDK receives.
        sdk_ = std::dynamic_pointer_cast<SimulatedAdSdk>(injector_.Get<IAdMediationSdk>());
        provider_ = std::dynamic_pointer_cast<ApplovinMaxAdProvider>(injector_.Get<IAdProvider>());
        provider_->Start();
    }
    void RunFor(double seconds) {
        const double end = engine::Time::UnscaledTime() + seconds;
        while (engine::Time::UnscaledTime() < end) engine_->Step();
    }
    static std::optional<AdWatchResult> Outcome(engine::Task<AdWatchResult>& task) {
        // A running ad gives nullopt, which equals neither Watched nor Closed.
        if (!task.IsDone()) return std::nullopt;
        return task.Result();
    }

    ioc::Injector injector_;
    std::shared_ptr<SimulatedAdSdk> sdk_;
    std::shared_ptr<ApplovinMaxAdProvider> provider_;
};

TEST(RetryDelayTest, DoublesUpToTheCapWithoutOverflow) {
    struct Row {
        int attempts;
        double delay;
    };
    // The delay is 2 s doubled once per attempt: 3 attempts give 16 and 4 give 32, and the 64 of
    // the fifth is cut to 32. The last two rows would overflow an int if the doubling were done
    // before the cap was applied.
    for (const Row& row : std::vector<Row>{{0, 2},
                                           {1, 4},
                                           {2, 8},
                                           {3, 16},
                                           {4, 32},
                                           {5, 32},
                                           {31, 32},
                                           {std::numeric_limits<int>::max(), 32}}) {
        SCOPED_TRACE(row.attempts);
        EXPECT_EQ(ApplovinMaxAdProvider::RetryDelay(row.attempts), row.delay);
    }
    // The second argument replaces the cap: 3 attempts would give 16, cut here to 10.
    EXPECT_EQ(ApplovinMaxAdProvider::RetryDelay(3, 10), 10);
}

TEST_F(MediationTest, FailedLoadsRetryAfterTheCappedDelaysAndASuccessStartsOver) {
    auto settings = Simulated();
    // Six failures before the first success make seven loads and so six gaps, one for each entry
    // of the expected delays.
    settings.simulated.failLoads = 6;
    Start(settings);
    // The delays add up to 94 s and the latencies to 4 s; the last second is margin.
    RunFor(0.5 + 0.5 + (2 + 4 + 8 + 16 + 32 + 32) + 6 * 0.5 + 1);
    // A reference to the SDK's own list, not a copy: the size check near the end sees the loads
    // that were added after the ad was shown.
    const auto& loads = sdk_->InterstitialLoadTimes();
    ASSERT_EQ(loads.size(), 7u);
    const double expected[] = {2, 4, 8, 16, 32, 32};
    // Written as i + 1 < size so that the last load, which has no successor, is not read past.
    for (size_t i = 0; i + 1 < loads.size(); ++i) {
        SCOPED_TRACE(i);
        // Each gap is the load's latency, then the delay before the next.
        EXPECT_NEAR(loads[i + 1] - loads[i], 0.5 + expected[i], 0.05);
    }
    EXPECT_TRUE(provider_->HasInterstitialVideos());
    // The success sets the count back to zero, which the second half of the test depends on.
    EXPECT_EQ(provider_->InterstitialLoadAttempts(), 0);
    EXPECT_EQ(sdk_->RewardedLoadTimes().size(), 7u) << "the rewarded format keeps its own count";

    // Shown and dismissed, the next load fails: the delay starts again at 2 s.
    sdk_->Settings().fillRate = 0.0;
    // The ad loaded earlier can still be shown; a fill rate of 0 affects the loads that come after
    // it.
    auto shown = provider_->ShowInterstitialAd("LevelCompleted");
    // The ad runs 5 s, the next load fails after 0.5 s and its retry comes 2 s later. The 0.2 s
    // left over is too short for a further retry.
    RunFor(5.0 + 0.5 + 2.0 + 0.2);
    EXPECT_EQ(Outcome(shown), AdWatchResult::Closed);
    ASSERT_EQ(loads.size(), 9u);
    // If the six earlier failures still counted, this gap would be 32.5 s.
    EXPECT_NEAR(loads[8] - loads[7], 0.5 + 2.0, 0.05);
}

TEST_F(MediationTest, RewardedResultIsTheRewardOrTheClosing) {
    Start();
    RunFor(1.2);
    ASSERT_TRUE(provider_->HasRewardedVideos());
    auto watched = provider_->ShowRewardedAd("XCoins");
    // The wait runs past both the reward and the hiding; the later hidden callback must not turn
    // Watched into Closed.
    RunFor(5.2);
    EXPECT_EQ(Outcome(watched), AdWatchResult::Watched) << "the reward, then the hidden callback";

    // Time for the next rewarded ad to load after the first was hidden.
    RunFor(1.0);
    ASSERT_TRUE(provider_->HasRewardedVideos());
    auto closed = provider_->ShowRewardedAd("XCoins");
    // One second into an ad of 5 s, so no reward has been given when it is closed.
    RunFor(1.0);
    sdk_->CloseRewardedEarly();
    Frames(1);
    EXPECT_EQ(Outcome(closed), AdWatchResult::Closed) << "hidden without a reward";
}

TEST_F(MediationTest, EachFormatHasItsOwnPendingAdAndANewShowClosesTheOldOne) {
    Start();
    RunFor(1.2);
    auto rewarded = provider_->ShowRewardedAd("Shop");
    // Called on the adapter directly while only a rewarded ad is pending. With one shared slot for
    // both formats, this would end the wrong ad.
    provider_->OnInterstitialHidden("0123456789abcdef");
    Frames(1);
    EXPECT_FALSE(rewarded.IsDone()) << "an interstitial callback does not end a rewarded ad";

    // The rewarded ad is still pending here, and its caller must get an answer rather than wait
    // for ever.
    auto interstitial = provider_->ShowInterstitialAd("LevelCompleted");
    Frames(1);
    EXPECT_EQ(Outcome(rewarded), AdWatchResult::Closed) << "closed first by the new show";
    RunFor(5.2);
    // This adapter ends an interstitial as Closed even when it ran its full length; Watched needs
    // a reward.
    EXPECT_EQ(Outcome(interstitial), AdWatchResult::Closed);
}

TEST_F(MediationTest, AnAnswerFromInsideTheShowIsNotLostAndNothingReadyIsAnsweredAtOnce) {
    auto settings = Simulated();
    settings.simulated.failDisplay = true;  // the SDK calls back from inside its show
    Start(settings);
    // Asked straight after Start with no time passed, and answered without a frame in between.
    auto early = provider_->ShowInterstitialAd("LevelCompleted");
    EXPECT_EQ(Outcome(early), AdWatchResult::NotAvailable) << "nothing loaded yet";
    EXPECT_EQ(sdk_->Shows(), 0) << "the SDK is not asked";
    RunFor(1.2);
    // The answer arrives before the SDK's show has returned. If the adapter set up its pending ad
    // only after that call, the answer would find nothing to finish and the task would stay open.
    auto failed = provider_->ShowInterstitialAd("LevelCompleted");
    Frames(1);
    EXPECT_EQ(Outcome(failed), AdWatchResult::Closed);
}

// The catalog's two provider modules, over a scratch settings file and environment.
class ProviderModulesTest : public testing_support::EngineTest {
  protected:
    void TearDown() override {
        // Environment variables belong to the process, so without this the back end and key of one
        // test would reach the next.
        unsetenv(AdSdkSettings::kSdkKeyVariable);
        unsetenv(AdSdkSettings::kBackendVariable);
        EngineTest::TearDown();
    }
    std::shared_ptr<IAdProvider> Install() {
        ioc::Injector injector;
        ioc::CommandBinder commands(injector);
        ApplovinMaxAdsInstaller adapter;
        FakeAdInstaller fake;
        adapter.ContextInstaller()->ExecuteAfterBind(injector, commands);
        fake.ContextInstaller()->ExecuteAfterBind(injector, commands);
        injector.Bind<ui::UiBuilder>().ToValue(std::make_shared<ui::UiBuilder>());
        return injector.Get<IAdProvider>();
    }
};

TEST_F(ProviderModulesTest, TheAdapterIsBoundOnlyWithAConfiguredBackEnd) {
    const nlohmann::json units = {{"interstitialUnit", "0123456789abcdef"},
                                  {"rewardedUnit", "fedcba9876543210"},
                                  {"bannerUnit", "00112233445566aa"}};
    // The test adds one piece of configuration at a time: first nothing, then the unit ids, then
    // back end and key together.
    EXPECT_NE(std::dynamic_pointer_cast<FakeAdProvider>(Install()), nullptr) << "no settings file";

    WriteJson("Settings/AdSdkSettings", units);
    EXPECT_NE(std::dynamic_pointer_cast<FakeAdProvider>(Install()), nullptr) << "no back end named";

    setenv(AdSdkSettings::kBackendVariable, "simulated", 1);
    // The last argument makes setenv overwrite an existing value, which the second setting of the
    // key below relies on.
    setenv(AdSdkSettings::kSdkKeyVariable, kKey.c_str(), 1);
    EXPECT_NE(std::dynamic_pointer_cast<ApplovinMaxAdProvider>(Install()), nullptr);

    // One character is dropped and one added, so the length stays 86 and only the "!" can cause
    // the refusal.
    const std::string badKey = kKey.substr(1) + "!";
    setenv(AdSdkSettings::kSdkKeyVariable, badKey.c_str(), 1);
    // Cleared so that the checks below see only the messages of the install with the malformed
    // key.
    log_->Clear();
    EXPECT_NE(std::dynamic_pointer_cast<FakeAdProvider>(Install()), nullptr) << "a malformed key";
    EXPECT_TRUE(log_->Contains("The ad SDK is not used"));
    // Only the first 20 characters are searched for, so a message that shows a shortened key fails
    // as well.
    for (const auto& entry : log_->Entries())
        EXPECT_EQ(entry.message.find(badKey.substr(0, 20)), std::string::npos);
}

}  // namespace
}  // namespace rumpus::ads
