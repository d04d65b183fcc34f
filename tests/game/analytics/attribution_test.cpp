// Conversion data into the second SDK's events and user properties.
#include <gtest/gtest.h>

#include "engine/log/log_sinks.h"
#include "game/analytics/attribution/af_attribution_data.h"
#include "game/analytics/attribution/apps_flyer_tracker_callbacks.h"
#include "game/analytics/recording_sdks.h"

namespace rumpus::analytics {
namespace {

using testing::CallLog;

// Feeds conversion data as JSON text to the attribution callbacks and exposes the events and user
// properties that reach the second SDK. Both recording SDKs write into one log, which is declared
// before the callbacks because they are built from it. A test calls onConversionDataSuccess and
// then reads that log, through Properties for the user properties and through EventParameters for
// one named event.
struct Callbacks {
    CallLog log;
    AppsFlyerTrackerCallbacks callbacks{std::make_shared<testing::RecordingAttributionSdk>(log),
                                        std::make_shared<testing::RecordingFirebaseSdk>(log)};

    std::vector<std::string> Properties() const {
        std::vector<std::string> properties;
        // The prefix "fr:property:" is 12 characters long, so substr(12) leaves text such as
        // "af_status=Non-organic".
        for (const auto& call : log.calls)
            if (call.rfind("fr:property:", 0) == 0) properties.push_back(call.substr(12));
        return properties;
    }
    const AnalyticsParameters* EventParameters(const std::string& call) const {
        // Calls and parameters are parallel lists, so the index of a call also finds its
        // parameters. The pointer leads into the log and may dangle once another call is recorded;
        // null means that no such call was made.
        for (size_t i = 0; i < log.calls.size(); ++i)
            if (log.calls[i] == call) return &log.parameters[i];
        return nullptr;
    }
};

TEST(Attribution, AFirstLaunchWithoutCostsReportsZerosAndEmptyProperties) {
    engine::ScopedLogCapture capture;
    Callbacks c;
    c.callbacks.onConversionDataSuccess(
        R"({"af_status":"Non-organic","is_first_launch":true,"campaign":"0|a|b|Shooter|x","media_source":"net",)"
        R"("campaign_id":"77","ts":1700000000})");
    const AnalyticsParameters* firstOpen = c.EventParameters("fr:af_first_open");
    ASSERT_NE(firstOpen, nullptr);
    // Costs missing from the data become 0 in this event, while the user properties for the same
    // fields are empty text.
    EXPECT_EQ(*firstOpen, (AnalyticsParameters{{"campaign", std::string("0|a|b|Shooter|x")},
                                               {"source", std::string("net")},
                                               {"status", std::string("Non-organic")},
                                               {"cost_cents_usd", 0.0f},
                                               {"orig_cost", 0.0f}}));
    const AnalyticsParameters* details = c.EventParameters("fr:campaign_details");
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(*details, (AnalyticsParameters{{"campaign", std::string("0|a|b|Shooter|x")},
                                             {"source", std::string("net")}}));
    // The order counts here as well. The category comes from the campaign "0|a|b|Shooter|x": its
    // fourth part, in lower case.
    EXPECT_EQ(c.Properties(),
              (std::vector<std::string>{"af_campaign=0|a|b|Shooter|x", "af_campaign_id=77",
                                        "af_cost_cents=", "af_orig_cost=", "af_media_source=net",
                                        "af_status=Non-organic", "af_adgroup_id=", "af_adset=",
                                        "af_adset_id=", "af_cpi=", "af_channel=", "af_category=shooter"}));
    // Missing fields keep their label with nothing after it, so the line has the same shape for
    // any data.
    EXPECT_TRUE(
        capture->Contains("ClickTime: , InstallTime: , AfStatus: Non-organic, ClickId: , CostCentsUsd: , "
                          "IsFirstLaunch: True, AfR: , Campaign: 0|a|b|Shooter|x, MediaSource: net, "
                          "Timestamp: 1700000000, AfClickLookback: , OrigCost: "));
}

TEST(Attribution, ALaterLaunchSetsPropertiesButNoFirstOpenOrCategory) {
    Callbacks c;
    // The flag and one cost come as text and the other cost as a number; both forms are accepted.
    c.callbacks.onConversionDataSuccess(
        R"({"is_first_launch":"false","campaign":"[install] x","cost_cents_USD":"12.5","orig_cost":0.25})");
    EXPECT_EQ(c.EventParameters("fr:af_first_open"), nullptr);
    EXPECT_NE(c.EventParameters("fr:campaign_details"), nullptr);
    const auto properties = c.Properties();
    // The twelve properties of a first launch without the category. The order stays the same, so
    // entries 2 and 3 are still the costs.
    EXPECT_EQ(properties.size(), 11u);
    EXPECT_EQ(properties[2], "af_cost_cents=12.5");
    EXPECT_EQ(properties[3], "af_orig_cost=0.25");
}

TEST(Attribution, UntrustedDataIsBoundedAndBadDataSetsNothing) {
    // Each row pairs bad input with a piece of the error it must cause. The hundred nested
    // brackets are valid JSON and fail on depth alone. In the last row the campaign by itself
    // fills MaxTextBytes, and the key and punctuation around it add 15 bytes more.
    const std::pair<std::string, const char*> cases[] = {
        {"not json", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"is_first_launch":"maybe"})", "is_first_launch"},
        {R"({"cost_cents_USD":{"a":1}})", "cost_cents_USD"},
        {std::string(100, '[') + std::string(100, ']'), "nested too deeply"},
        {"{\"campaign\":\"" + std::string(AfAttributionData::MaxTextBytes, 'x') + "\"}", "over"},
    };
    for (const auto& [json, why] : cases) {
        SCOPED_TRACE(why);
        engine::ScopedLogCapture capture;
        Callbacks c;
        c.callbacks.onConversionDataSuccess(json);
        // A single bad field stops everything: no property is set and no first open is sent, so
        // half-read data never reaches the SDK.
        EXPECT_TRUE(c.Properties().empty());
        EXPECT_EQ(c.EventParameters("fr:af_first_open"), nullptr);
        EXPECT_EQ(capture->Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(capture->Contains(why));
    }
}

}  // namespace
}  // namespace rumpus::analytics
