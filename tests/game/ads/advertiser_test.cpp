// The advertiser: interstitial capping as a table, the ad history, each show's signals, muting
// and record, and the level-end command that waits for the ad.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/core/time.h"
#include "game/ads/show_ad_command.h"
#include "game/levels/i_level_provider.h"
#include "game/meta/statistics/i_player_statistic.h"
#include "ioc/command_binder.h"

namespace rumpus::ads {
namespace {

using testing_support::AdsTest;

// An earlier ad, placed relative to the table's common "now".
struct Past {
    std::string placement;
    double secondsAgo;
};

// Sets only the three capping fields; the others, InterstitialsEnabled among them, keep their
// defaults.
GeneralInterstitialConfig Config(int level, float global, std::vector<PlacementsCappingSetup> groups = {}) {
    GeneralInterstitialConfig c;
    c.LevelToShowAd = level;
    c.GlobalTimeCapping = global;
    c.SpecificCappings = std::move(groups);
    return c;
}

TEST_F(AdsTest, InterstitialCappingTable) {
    const auto plain = Config(3, 60);
    // Two placements share one group of 90 s, so an ad at either holds back both. The global 10 s
    // is left for placements outside the group.
    const auto levelEnd = Config(0, 10, {{{"LevelCompleted", "LevelFailed"}, 90}});
    // LevelCompleted is in both groups, with 30 s and 120 s, and has to be free in each. An ad
    // there 40 s ago has passed the first limit but not the second; one 130 s ago has passed both.
    const auto twoGroups = Config(0, 0, {{{"LevelCompleted"}, 30}, {{"LevelCompleted", "Shop"}, 120}});
    struct Row {
        const char* what;
        GeneralInterstitialConfig config;
        int level;
        std::vector<Past> history;
        std::string placement;
        bool shows;
    };
    // The pairs at 59 and 60 s, and at 89 and 90 s, pin the boundary: a gap equal to the capping
    // is already enough.
    const std::vector<Row> rows = {
        {"below the level threshold", plain, 2, {}, "LevelCompleted", false},
        {"at the threshold, never shown", plain, 3, {}, "LevelCompleted", true},
        {"59 s after a rewarded ad", plain, 3, {{"XCoins", 59}}, "LevelCompleted", false},
        {"60 s after a rewarded ad", plain, 3, {{"XCoins", 60}}, "LevelCompleted", true},
        {"a group ignores the global capping", levelEnd, 5, {{"Shop", 5}}, "LevelCompleted", true},
        {"89 s after another placement of the group",
         levelEnd,
         5,
         {{"LevelFailed", 89}},
         "LevelCompleted",
         false},
        {"90 s after another placement of the group",
         levelEnd,
         5,
         {{"LevelFailed", 90}},
         "LevelCompleted",
         true},
        {"outside every group the global capping holds", levelEnd, 5, {{"LevelFailed", 5}}, "Vip", false},
        {"either group caps", twoGroups, 5, {{"Shop", 100}}, "LevelCompleted", false},
        {"the nearest attempt of a group counts",
         twoGroups,
         5,
         {{"LevelCompleted", 40}},
         "LevelCompleted",
         false},
        {"free in both groups", twoGroups, 5, {{"LevelCompleted", 130}}, "LevelCompleted", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The advertiser is a singleton that lives through all the rows, so this works only
        // because it sees changes made to the shared config object.
        config_->General = row.config;
        History().Clear();
        // Kept aside because the loop moves the clock. Each row must be judged at this same
        // moment.
        const auto now = time_->now;
        for (const auto& past : row.history) {
            // The clock is moved back to the moment of the ad before it is registered, so the
            // record is never later than the current time. For 59 s that is 59,000 ms before now.
            time_->now = now - std::chrono::milliseconds(static_cast<int64_t>(past.secondsAgo * 1000));
            History().RegisterAdWatch(past.placement, time_->now, AdWatchResult::Watched);
        }
        time_->now = now;
        EXPECT_EQ(Advertiser().HasInterstitialAndNotCapped(row.placement, row.level), row.shows);
    }
    // Level 9 with an empty history passes the plain config, so each refusal below can come only
    // from the one switch that was changed.
    config_->General = plain;
    History().Clear();
    config_->General.InterstitialsEnabled = false;
    EXPECT_FALSE(Advertiser().HasInterstitialAndNotCapped("LevelCompleted", 9)) << "switched off";
    // Switched on again so that the provider having nothing ready is the only reason left.
    config_->General.InterstitialsEnabled = true;
    provider_->ready = false;
    EXPECT_FALSE(Advertiser().HasInterstitialAndNotCapped("LevelCompleted", 9)) << "nothing loaded";
}

TEST_F(AdsTest, HistoryKeepsTheNewestThirtyInOrder) {
    auto& history = History();
    EXPECT_FALSE(history.LastAdWatchTime()) << "never shown is no date";
    EXPECT_FALSE(history.TimeSinceLastAdWatched("Shop"));
    // Far enough back that the latest time used, start plus 30 s, is still 70 s in the past.
    const auto start = time_->now - std::chrono::seconds(100);
    // Registers p0 to p30, one more than the limit, so p0 is pushed out. The extra entry after the
    // loop then pushes out p1.
    for (int i = 0; i < 31; ++i) {
        history.RegisterAdWatch("p" + std::to_string(i), start + std::chrono::seconds(i),
                                AdWatchResult::Closed);
    }
    EXPECT_EQ(saveRequests_, 31) << "every attempt is saved";
    history.RegisterAdWatch("same-time", start + std::chrono::seconds(30), AdWatchResult::Watched);
    const AdvertiserSaveData saved = history.Serialize();
    // Newest first: p30, same-time, p29 and so on down to p2 at index 29. The size is asserted
    // because the indexes below depend on it.
    ASSERT_EQ(saved.watchedAdsInfo.size(), 30u);
    EXPECT_EQ(saved.watchedAdsInfo[0].placement, "p30");
    EXPECT_EQ(saved.watchedAdsInfo[1].placement, "same-time") << "an equal time goes after the one there";
    EXPECT_EQ(saved.watchedAdsInfo[1].watchResult, "Watched");
    EXPECT_EQ(saved.watchedAdsInfo[29].placement, "p2");

    // Loads the history from its own saved form, so the checks that follow show that order, limit
    // and times survive a save.
    history.Deserialize(saved, {});
    EXPECT_EQ(history.Records().size(), 30u);
    EXPECT_FALSE(history.LastAdWatchTime("p1")) << "the oldest are gone after reloading";
    EXPECT_EQ(*history.LastAdWatchTime("p5"), start + std::chrono::seconds(5));
}

TEST_F(AdsTest, AClockSetBackCapsForAtMostOnePeriod) {
    config_->General = Config(0, 60);
    AdvertiserSaveData stored;
    // An attempt dated a year ahead, as if the clock had been wrong when it was saved.
    stored.watchedAdsInfo.push_back({"LevelCompleted", time_->now + std::chrono::hours(24 * 365), "Watched"});
    History().Deserialize(stored, {});
    EXPECT_EQ(*History().TimeSinceLastAdWatched(), 0.0) << "elapsed time is never negative";
    EXPECT_FALSE(Advertiser().HasInterstitialAndNotCapped("LevelCompleted", 1));
    // Merely cutting negative times to zero would keep the ad capped until the clock caught up a
    // year later. The capping has to run out after its ordinary 60 s.
    time_->Advance(60);
    EXPECT_TRUE(Advertiser().HasInterstitialAndNotCapped("LevelCompleted", 1));

    // Set back while running: the attempt just made reads as "just now", not as minus an hour.
    History().RegisterAdWatch("Shop", time_->now, AdWatchResult::Watched);
    // The Shop attempt now lies an hour in the future, and this time it was registered live and
    // not loaded.
    time_->Advance(-3600);
    EXPECT_EQ(*History().TimeSinceLastAdWatched("Shop"), 0.0);
}

TEST_F(AdsTest, AnInterstitialIsAnnouncedMutedAndRecorded) {
    // No frame is stepped before the checks below, so the muting, both signals and the provider
    // call must happen within this call, up to the point where the provider waits.
    auto task = Advertiser().ShowInterstitialAd("LevelCompleted");
    EXPECT_TRUE(sounds_->IsMuted());
    EXPECT_EQ(signals_,
              (std::vector<std::string>{"int requested ready LevelCompleted", "int started LevelCompleted"}));
    ASSERT_TRUE(provider_->showing);
    // Moves the clock while the ad is open, so the time check further down can tell the end of the
    // ad from its start.
    time_->Advance(12);
    provider_->showing->TrySetResult(AdWatchResult::Closed);
    // The outcome is read after one frame, which gives the waiting tasks a chance to finish.
    Frames(1);
    EXPECT_EQ(Outcome(task), AdWatchResult::Closed);
    EXPECT_FALSE(sounds_->IsMuted());
    EXPECT_EQ(signals_.back(), "int watched Closed LevelCompleted");
    ASSERT_EQ(History().Records().size(), 1u);
    EXPECT_EQ(History().Records()[0].time, time_->now) << "stamped with the injected clock";
    EXPECT_EQ(History().Records()[0].result, AdWatchResult::Closed);
}

TEST_F(AdsTest, ShowOutcomesTable) {
    struct Row {
        const char* what;
        bool disabled, throws, rewarded;
        std::string placement;
        AdWatchResult result;
        std::string recorded;  // empty: no history entry
    };
    // Rows with ads disabled must stay last: RemoveAds is not undone between rows, so a row added
    // after them would run with ads off as well.
    const std::vector<Row> rows = {
        {"an answer at once", false, false, false, "LevelFailed", AdWatchResult::Watched, "LevelFailed"},
        {"a provider that throws", false, true, true, "Shop", AdWatchResult::NotAvailable, "Shop"},
        {"no placement, interstitial", false, false, false, "", AdWatchResult::Watched, "GenericInt"},
        {"no placement, rewarded", false, false, true, "", AdWatchResult::Watched, "GenericRewarded"},
        {"ads disabled: interstitial", true, false, false, "LevelCompleted", AdWatchResult::Disabled, ""},
        {"ads disabled: rewarded is not affected", true, false, true, "XCoins", AdWatchResult::Watched,
         "XCoins"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        History().Clear();
        provider_->throwOnShow = row.throws;
        // Set for the throwing row too, where it has no effect because the provider throws first.
        provider_->answerAtOnce = AdWatchResult::Watched;
        if (row.disabled) injector_.Get<IAdDisabler>()->RemoveAds();
        auto task = row.rewarded ? Advertiser().ShowRewardedAd(row.placement)
                                 : Advertiser().ShowInterstitialAd(row.placement);
        // Nothing is left waiting on the test in these rows, so one frame is enough before reading
        // the outcome.
        Frames(1);
        EXPECT_EQ(Outcome(task), row.result);
        EXPECT_FALSE(sounds_->IsMuted()) << "sound always comes back";
        // A refused show must leave no record at all, or it would count towards the capping later.
        if (row.recorded.empty()) {
            EXPECT_TRUE(History().Records().empty());
        } else {
            // Asserted before indexing. A show without a placement is expected under a generic
            // name, and a failed one is still recorded under its own.
            ASSERT_EQ(History().Records().size(), 1u);
            EXPECT_EQ(History().Records()[0].placement, row.recorded);
        }
    }
}

TEST_F(AdsTest, RewardedReadinessIsPolledInRealTime) {
    provider_->ready = false;
    // Initialised while nothing is ready, so that turning ready on afterwards is a real change to
    // report.
    Advertiser().Initialize();
    std::vector<bool> reported;
    Advertiser().RewardedAdAvailabilityChanged.AddListener([&](bool r) { reported.push_back(r); });
    // The tutorial's slow motion: a check every second of game time would take 100 s.
    engine::Time::SetTimeScale(0.01);
    provider_->ready = true;
    // Just over one second, enough for a single check. At a time scale of 0.01 only about 0.012 s
    // of game time passes, so a poll on scaled time would report nothing.
    RunSimulated(1.2);
    EXPECT_EQ(reported, (std::vector<bool>{true}));
    RunSimulated(3.0);
    EXPECT_EQ(reported, (std::vector<bool>{true})) << "reported once, while it stays ready";
    injector_.Get<IAdDisabler>()->RemoveAds();
    // Leaves time for one more check after the ads are removed.
    RunSimulated(1.1);
    EXPECT_GE(provider_->bannerHides, 1) << "the check hides the banner once ads are off";
    // The scale is static engine state, so it is put back for whatever runs next. The checks above
    // are EXPECTs, which do not return early, so a failed one does not skip this line.
    engine::Time::SetTimeScale(1.0);
}

// The level provider and statistics the level-end command reads.
struct FixedLevel : levels::ILevelProvider {
    // Has to satisfy the level threshold of the default config, which this test leaves alone;
    // otherwise the first dispatch would show no ad.
    int32_t CurrentLevelNumber() const override { return 7; }
    // Null is enough only while nothing under test looks inside the level.
    std::shared_ptr<const levels::Level> CurrentLevel() const override { return nullptr; }
    void MoveToNext() override {}
    void MoveTo(int32_t) override {}
    std::shared_ptr<const levels::Level> GetLevelByNumber(int32_t) override { return nullptr; }
};
struct Statistic : meta::IPlayerStatistic {
    // Set directly by the test to stand for a rewarded ad already watched in this attempt.
    bool watched = false;
    bool WatchedRewarded() const override { return watched; }
    void SetWatchedRewarded(bool w) override { watched = w; }
    int32_t ShootAmount() const override { return 0; }
    void SetShootAmount(int32_t) override {}
};
struct Ended : ioc::Signal<> {};
// A global because the command is bound by type alone, which leaves no place to hand it a local
// counter. The test resets it before each dispatch it checks.
int afterAd = 0;
struct AfterAdCommand : ioc::Command {
    void Execute() override { ++afterAd; }
};

TEST_F(AdsTest, TheLevelEndCommandWaitsForTheAdAndAlwaysGoesOn) {
    auto statistic = std::make_shared<Statistic>();
    injector_.Bind<levels::ILevelProvider>().ToValue(std::make_shared<FixedLevel>());
    injector_.Bind<meta::IPlayerStatistic>().ToValue(statistic);
    ioc::CommandBinder commands(injector_);
    // The order is the point: the counting command comes second, so its count shows whether the
    // sequence got past the ad.
    commands.Bind<Ended>().To<ShowLevelCompletedAdCommand>().To<AfterAdCommand>().InSequence();
    auto ended = injector_.Get<Ended>();
    afterAd = 0;

    ended->Dispatch();
    // No frame has run yet, so the dispatch itself must carry the command as far as the waiting
    // provider.
    ASSERT_TRUE(provider_->showing) << "level 7, never shown: the interstitial plays";
    EXPECT_EQ(afterAd, 0) << "the sequence waits for it";
    provider_->showing->TrySetResult(AdWatchResult::Watched);
    Frames(1);
    EXPECT_EQ(afterAd, 1);

    struct Row {
        const char* what;
        bool watchedRewarded, providerThrows, advertiserThrows;
        // A running total, since the provider's list is not cleared between rows. The first
        // dispatch made it 1, and the rewarded row adds nothing. The throwing provider notes the
        // placement before it fails, making 2, and the failing mute stops the show before the
        // provider, leaving 2.
        size_t shownAfter;
    };
    for (const Row& row : std::vector<Row>{{"a rewarded ad paid out this attempt", true, false, false, 1},
                                           {"the provider throws", false, true, false, 2},
                                           {"the advertiser itself fails", false, false, true, 2}}) {
        SCOPED_TRACE(row.what);
        // Removes the ad recorded by the previous dispatch. The manual clock has not moved, so
        // that record could cap this row's ad and hide the failure it is meant to cause.
        History().Clear();
        statistic->watched = row.watchedRewarded;
        provider_->throwOnShow = row.providerThrows;
        sounds_->throwOnMute = row.advertiserThrows;
        afterAd = 0;
        ended->Dispatch();
        Frames(1);
        // Whether the ad was skipped or failed, the sequence must go on exactly once.
        EXPECT_EQ(afterAd, 1);
        EXPECT_EQ(provider_->shown.size(), row.shownAfter);
        EXPECT_FALSE(sounds_->IsMuted());
    }
}

}  // namespace
}  // namespace rumpus::ads
