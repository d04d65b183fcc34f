// Which platforms receive an event, and that one failing platform harms nobody.
#include <gtest/gtest.h>

#include "engine/log/log_sinks.h"
#include "game/analytics/analytics.h"
#include "game/analytics/platforms/analytics_platforms.h"
#include "game/analytics/recording_sdks.h"
#include "game/analytics/test_lab_detector.h"

namespace rumpus::analytics {
namespace {

using testing::CallLog;

// The release platforms in module order, each over a recording SDK, plus optionally the debug one.
struct Platforms {
    // Stays the first member: the recording SDKs are built from it and write to it, so it must be
    // made before them and destroyed last.
    CallLog log;
    std::shared_ptr<testing::RecordingSocialSdk> social = std::make_shared<testing::RecordingSocialSdk>(log);
    Analytics analytics;

    // Registration order is the order of delivery, which the expected lists below rely on. The
    // debug platform, when wanted, goes third, between the attribution and the social one.
    explicit Platforms(bool withDebugLog) {
        analytics.RegisterPlatform(std::make_shared<YandexMetricaAnalyticsPlatform>(
            std::make_shared<testing::RecordingMetricaSdk>(log)));
        analytics.RegisterPlatform(
            std::make_shared<AppsFlyerPlatform>(std::make_shared<testing::RecordingAttributionSdk>(log)));
        if (withDebugLog) analytics.RegisterPlatform(std::make_shared<DebugLogAnalyticsPlatform>());
        // The social platform skips events while its SDK is not initialised, so without this no
        // "fb:" call would ever appear.
        social->initialized = true;
        analytics.RegisterPlatform(std::make_shared<FacebookAnalyticsPlatform>(social));
        analytics.RegisterPlatform(std::make_shared<FirebaseAnalyticsPlatform>(
            std::make_shared<testing::RecordingFirebaseSdk>(log)));
    }
};

struct RouteCase {
    // No tag and an empty tag differ: nullopt reaches every platform, while "" matches none of the
    // SDK platforms.
    std::optional<std::string> tag;
    bool withDebugLog;
    std::vector<std::string> receivers;  // SDK calls, in registration order
    // Kept apart from the receivers because the debug platform writes to the log, not to an SDK.
    // The row with "facebook" has no receivers but still expects the line, so that platform takes
    // tags that no other one knows.
    bool debugLogLine;
};

TEST(AnalyticsRouting, EachTagReachesItsPlatforms) {
    const RouteCase cases[] = {
        {"am", false, {"am:skin_unlock"}, false},
        {"appmetrica", false, {"am:skin_unlock"}, false},
        {"am", true, {"am:skin_unlock"}, true},
        {"firebase", true, {"fr:skin_unlock"}, true},
        {"fr", false, {"fr:skin_unlock"}, false},
        {"af", false, {"af:skin_unlock"}, false},
        {"appsflyer", false, {"af:skin_unlock"}, false},
        {"Facebook", false, {"fb:skin_unlock"}, false},
        {"fb", false, {"fb:skin_unlock"}, false},
        // Tags are exact and case-sensitive.
        {"AM", false, {}, false},
        {"facebook", true, {}, true},
        {"", false, {}, false},
        // No tag: every platform.
        {std::nullopt,
         false,
         {"am:skin_unlock", "af:skin_unlock", "fb:skin_unlock", "fr:skin_unlock"},
         false},
        {std::nullopt, true, {"am:skin_unlock", "af:skin_unlock", "fb:skin_unlock", "fr:skin_unlock"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag.value_or("<no tag>") + (c.withDebugLog ? " with the debug log" : ""));
        // Capture and platforms are made anew for each row, so no calls or lines carry over from
        // the row before.
        engine::ScopedLogCapture capture;
        Platforms platforms(c.withDebugLog);
        platforms.analytics.TrackGameEventWithTag(c.tag, "skin_unlock", {{"skin", std::string("gold")}});
        // The whole list is compared, so an extra call fails too. This event is not one that the
        // mobile SDK sends at once, so "am:send-now" must not follow.
        EXPECT_EQ(platforms.log.calls, c.receivers);
        EXPECT_EQ(capture->Contains("Debug Analytics: <color=green>skin_unlock: ('skin' = 'gold')</color>"),
                  c.debugLogLine);
    }
}

TEST(AnalyticsRouting, NoPlatformDropsTheEventWithAWarning) {
    engine::ScopedLogCapture capture;
    Analytics analytics;
    // With no platform registered the tag makes no difference; the call returns normally and
    // leaves one warning.
    analytics.TrackGameEventWithTag("am", "level_start", {});
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(capture->Contains("No analytics platforms connected"));
}

TEST(AnalyticsRouting, ATestLabRegistersNothing) {
    engine::ScopedLogCapture capture;
    // Detect takes a lookup from setting name to optional value. This one answers "true" for a
    // single name and nothing for the rest, and Detect keeps its finding in a static flag.
    TestLabDetector::Detect([](const std::string& name) {
        return name == "firebase.test.lab" ? std::optional<std::string>("true") : std::nullopt;
    });
    EXPECT_TRUE(capture->Contains("Running in test lab = true"));
    // Built while the flag is set, so each registration in the constructor is refused.
    Platforms platforms(true);
    // Lowered before the event is sent, which shows that the platforms were turned away at
    // registration and not merely muted. The flag is static, so it must not stay set for other
    // tests either.
    TestLabDetector::IsRunningInTestLab = false;
    platforms.analytics.TrackGameEventWithTag("am", "level_start", {});
    EXPECT_TRUE(platforms.log.calls.empty());
    EXPECT_EQ(platforms.analytics.PlatformCount(), 0u);
    EXPECT_TRUE(capture->Contains("No analytics platforms connected"));

    TestLabDetector::Detect();
    EXPECT_FALSE(TestLabDetector::IsRunningInTestLab);
    // An exception from the lookup reaches the caller of Detect instead of counting as a "no". The
    // lambda names its return type because a body that only throws would otherwise be deduced as
    // void.
    EXPECT_THROW(TestLabDetector::Detect([](const std::string&) -> std::optional<std::string> {
                     throw std::runtime_error("no content resolver");
                 }),
                 std::runtime_error);
}

// Fails on every event in one of two ways. The thrown int is not a std::exception, so a handler
// for that type alone would let it escape; only a catch-all stops it.
class ThrowingPlatform : public IAnalyticsPlatform {
  public:
    explicit ThrowingPlatform(bool standard) : standard_(standard) {}
    const std::vector<std::string>& Tags() const override {
        // Tags returns a reference, so the vector is static and outlives the call.
        static const std::vector<std::string> tags{"am"};
        return tags;
    }
    void TrackGameEvent(const std::string&, const AnalyticsParameters&) override {
        if (standard_) throw std::runtime_error("vendor exploded");
        throw 42;  // what a vendor's own code may throw
    }

  private:
    bool standard_;
};

TEST(AnalyticsRouting, AThrowingPlatformIsLoggedAndTheOthersStillReceive) {
    const std::pair<bool, const char*> cases[] = {{true, "vendor exploded"},
                                                  {false, "non-standard exception"}};
    for (const auto& [standard, logged] : cases) {
        SCOPED_TRACE(logged);
        engine::ScopedLogCapture capture;
        CallLog log;
        Analytics analytics;
        // Registered first, so it throws before the healthy platform has had its turn. In the
        // other order the test would pass even if the exception ended the delivery.
        analytics.RegisterPlatform(std::make_shared<ThrowingPlatform>(standard));
        analytics.RegisterPlatform(std::make_shared<YandexMetricaAnalyticsPlatform>(
            std::make_shared<testing::RecordingMetricaSdk>(log)));
        EXPECT_NO_THROW(analytics.TrackGameEventWithTag("am", "level_start", {}));
        // Two calls for one event, because "level_start" is also sent at once.
        EXPECT_EQ(log.calls, (std::vector<std::string>{"am:level_start", "am:send-now"}));
        // One failure gives exactly one error, whichever kind of exception it was.
        EXPECT_EQ(capture->Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(capture->Contains(logged));
    }
}

TEST(AnalyticsPlatforms, TheMobileSdkSendsAtOnceAfterTheStepsOfPlay) {
    // Names are matched exactly: "Level_start" with a capital letter is recorded but not sent at
    // once.
    const std::pair<const char*, bool> cases[] = {{"level_start", true},
                                                  {"level_finish", true},
                                                  {"tutorial", true},
                                                  {"skin_unlock", false},
                                                  {"Level_start", false}};
    for (const auto& [name, sendsNow] : cases) {
        SCOPED_TRACE(name);
        CallLog log;
        YandexMetricaAnalyticsPlatform platform(std::make_shared<testing::RecordingMetricaSdk>(log));
        platform.TrackGameEvent(name, {{"level", 3}});
        // An ASSERT, because front() on an empty vector is undefined behaviour.
        ASSERT_FALSE(log.calls.empty());
        EXPECT_EQ(log.calls.front(), std::string("am:") + name);
        // The number arrives as a number here; the attribution platform turns its values into
        // text.
        EXPECT_EQ(log.parameters.front(), (AnalyticsParameters{{"level", 3}}));
        // For "tutorial" the log holds "am:tutorial" and then "am:send-now", so the left side is
        // true. For "skin_unlock" it holds one call, so the left side is false.
        EXPECT_EQ(log.calls.size() == 2 && log.calls.back() == "am:send-now", sendsNow);
    }
}

TEST(AnalyticsPlatforms, AttributionSkipsPlayTimeAndTheSocialSdkWaitsForItsStart) {
    CallLog log;
    AppsFlyerPlatform attribution(std::make_shared<testing::RecordingAttributionSdk>(log));
    // This event never reaches the SDK, so the next one is the first entry in the log.
    attribution.TrackGameEvent("TotalSeconds", {{"seconds", 12}});
    attribution.TrackGameEvent("level_finish", {{"won", true}, {"level", int64_t{4}}});
    ASSERT_EQ(log.calls, std::vector<std::string>{"af:level_finish"});
    // Values are sent as text: the integer 4 becomes "4" and the boolean true becomes "True", with
    // a capital letter.
    EXPECT_EQ(log.parameters[0],
              (AnalyticsParameters{{"level", std::string("4")}, {"won", std::string("True")}}));

    auto social = std::make_shared<testing::RecordingSocialSdk>(log);
    FacebookAnalyticsPlatform platform(social);
    platform.TrackGameEvent("before_start", {});
    social->initialized = true;
    platform.TrackGameEvent("after_start", {});
    EXPECT_EQ(log.calls.back(), "fb:after_start");
    // One attribution call and one social call. The event from before the start was dropped, not
    // kept for later; otherwise there would be three.
    EXPECT_EQ(log.calls.size(), 2u);
}

}  // namespace
}  // namespace rumpus::analytics
