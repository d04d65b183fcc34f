/*
 * Turns the attribution SDK's conversion JSON into Firebase events and user properties. The
 * success callback passes the text to Apply, which checks its size, logs it, parses it and then
 * reports in order: the first-launch event, the campaign event, the properties. Exceptions derived
 * from std::exception end at that callback, where they are logged. The failure and app-open
 * callbacks only hand their text to the attribution SDK's log.
 */
#include "game/analytics/attribution/apps_flyer_tracker_callbacks.h"

#include "engine/log/log.h"
#include "game/analytics/attribution/af_attribution_data.h"
#include "game/analytics/attribution/campaign_category.h"

namespace rumpus::analytics {

namespace {

std::string OrEmpty(const std::optional<std::string>& text) { return text.value_or(""); }

// An absent number becomes empty text rather than a zero, so the property can tell no cost from a
// cost of 0; the af_first_open event sends 0 for both.
std::string TextOf(const std::optional<float>& number) {
    return number ? ValueText(AnalyticsValue(*number)) : std::string();
}

}  // namespace

AppsFlyerTrackerCallbacks::AppsFlyerTrackerCallbacks(std::shared_ptr<IAttributionSdk> sdk,
                                                     std::shared_ptr<IFirebaseSdk> firebase)
    : sdk_(std::move(sdk)), firebase_(std::move(firebase)) {
    engine::Log::Info("AppsFlyerTrackerCallbacks on Start");
}

void AppsFlyerTrackerCallbacks::onConversionDataSuccess(const std::string& json) {
    try {
        Apply(json);
    } catch (const std::exception& e) {
        engine::Log::Error("Conversion data not applied: {}", e.what());
    }
}

void AppsFlyerTrackerCallbacks::Apply(const std::string& json) {
    // Bounded before it reaches a log: the text comes from outside the game.
    if (json.size() > AfAttributionData::MaxTextBytes)
        throw AttributionDataError("conversion data is over " +
                                   std::to_string(AfAttributionData::MaxTextBytes) + " bytes");
    sdk_->Log("didReceiveConversionData", json);
    // Parsed before anything is reported, so text that Parse rejects by throwing leaves no events
    // or properties behind.
    const AfAttributionData data = AfAttributionData::Parse(json);

    if (data.IsFirstLaunch) {
        firebase_->LogEvent("af_first_open", {{IFirebaseSdk::CampaignParameter, OrEmpty(data.Campaign)},
                                              {IFirebaseSdk::SourceParameter, OrEmpty(data.MediaSource)},
                                              {"status", OrEmpty(data.AfStatus)},
                                              {"cost_cents_usd", data.CostCentsUsd.value_or(0.0f)},
                                              {"orig_cost", data.OrigCost.value_or(0.0f)}});
    }
    // Does not depend on the first launch: a first launch with a campaign logs both events, a
    // later one only this.
    if (data.Campaign) {
        firebase_->LogEvent(IFirebaseSdk::CampaignDetailsEvent,
                            {{IFirebaseSdk::CampaignParameter, *data.Campaign},
                             {IFirebaseSdk::SourceParameter, OrEmpty(data.MediaSource)}});
    }
    const std::pair<const char*, std::string> properties[] = {
        {"af_campaign", OrEmpty(data.Campaign)},        {"af_campaign_id", OrEmpty(data.CampaignID)},
        {"af_cost_cents", TextOf(data.CostCentsUsd)},   {"af_orig_cost", TextOf(data.OrigCost)},
        {"af_media_source", OrEmpty(data.MediaSource)}, {"af_status", OrEmpty(data.AfStatus)},
        {"af_adgroup_id", OrEmpty(data.AdGroupID)},     {"af_adset", OrEmpty(data.Adset)},
        {"af_adset_id", OrEmpty(data.AdsetID)},         {"af_cpi", OrEmpty(data.Cpi)},
        {"af_channel", OrEmpty(data.AfChannel)},
    };
    // Absent fields are written as empty text too, so a value set from earlier data does not
    // linger.
    for (const auto& [name, value] : properties) firebase_->SetUserProperty(name, value);
    // The category is set from a first launch's campaign only; later data leaves af_category as it
    // was.
    if (data.IsFirstLaunch && data.Campaign)
        firebase_->SetUserProperty("af_category", ExtractCategory(*data.Campaign));
    engine::Log::Info(data.ToString());
}

void AppsFlyerTrackerCallbacks::onConversionDataFail(const std::string& error) {
    sdk_->Log("didReceiveConversionDataWithError", error);
}

void AppsFlyerTrackerCallbacks::onAppOpenAttribution(const std::string& json) {
    sdk_->Log("onAppOpenAttribution", json);
}

void AppsFlyerTrackerCallbacks::onAppOpenAttributionFailure(const std::string& error) {
    sdk_->Log("onAppOpenAttributionFailure", error);
}

}  // namespace rumpus::analytics
