/*
 * Passes events to the vendor SDK behind a platform, after reshaping them where that SDK needs
 * another form. TrackGameEvent is the entry point: one platform adds an immediate send, one
 * retypes the parameters, one flattens them to texts, one drops events until its SDK is ready, and
 * one formats a log line. The adapters keep no state between events beyond their SDK pointer, and
 * Tags returns a reference to a static list, so callers need not copy it.
 */
#include "game/analytics/platforms/analytics_platforms.h"

#include "engine/log/log.h"

namespace rumpus::analytics {

const std::vector<std::string>& YandexMetricaAnalyticsPlatform::Tags() const {
    static const std::vector<std::string> tags{"appmetrica", "am"};
    return tags;
}

void YandexMetricaAnalyticsPlatform::TrackGameEvent(const std::string& eventName,
                                                    const AnalyticsParameters& parameters) {
    sdk_->ReportEvent(eventName, parameters);
    // The event is reported first, so the buffer being sent already holds it.
    if (eventName == "level_start" || eventName == "level_finish" || eventName == "tutorial")
        sdk_->SendEventsBuffer();
}

const std::vector<std::string>& FirebaseAnalyticsPlatform::Tags() const {
    static const std::vector<std::string> tags{"firebase", "fr"};
    return tags;
}

AnalyticsParameters FirebaseAnalyticsPlatform::Converted(const AnalyticsParameters& parameters) {
    AnalyticsParameters converted;
    converted.reserve(parameters.size());
    for (const auto& [key, value] : parameters) {
        AnalyticsValue typed = std::visit(
            [](const auto& v) -> AnalyticsValue {
                using T = std::decay_t<decltype(v)>;
                // The tests match exact types, so nothing is converted by accident: an int32_t 5
                // becomes int64_t 5, while an alternative not named here reaches the last branch
                // and becomes text.
                if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>)
                    return int64_t{v};
                else if constexpr (std::is_same_v<T, float>)
                    return WidenedFloat(v);
                else if constexpr (std::is_same_v<T, double>)
                    return v;
                else if constexpr (std::is_same_v<T, std::string>)
                    return v;
                else
                    return ValueText(AnalyticsValue(v));
            },
            value);
        converted.emplace_back(key, std::move(typed));
    }
    return converted;
}

void FirebaseAnalyticsPlatform::TrackGameEvent(const std::string& eventName,
                                               const AnalyticsParameters& parameters) {
    sdk_->LogEvent(eventName, Converted(parameters));
}

const std::vector<std::string>& AppsFlyerPlatform::Tags() const {
    static const std::vector<std::string> tags{"af", "appsflyer"};
    return tags;
}

void AppsFlyerPlatform::TrackGameEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (eventName == "TotalSeconds") return;
    std::map<std::string, std::string> values;
    // A repeated key keeps its last value, and the map hands the entries over sorted by key.
    for (const auto& [key, value] : parameters) values[key] = ValueText(value);
    sdk_->SendEvent(eventName, values);
}

const std::vector<std::string>& FacebookAnalyticsPlatform::Tags() const {
    static const std::vector<std::string> tags{"Facebook", "fb"};
    return tags;
}

void FacebookAnalyticsPlatform::TrackGameEvent(const std::string& eventName,
                                               const AnalyticsParameters& parameters) {
    // Events that arrive before the SDK is ready are dropped, not queued for later.
    if (!sdk_->IsInitialized()) return;
    sdk_->LogAppEvent(eventName, std::nullopt, parameters);
}

const std::vector<std::string>& DebugLogAnalyticsPlatform::Tags() const {
    static const std::vector<std::string> tags{"DebugLog", "dl"};
    return tags;
}

// For parameters a and b with the texts 1 and x, the entries read 'a' = '1','b' = 'x'; with no
// parameters the brackets stay empty.
std::string DebugLogAnalyticsPlatform::Line(const std::string& eventName,
                                            const AnalyticsParameters& parameters) {
    std::string entries;
    for (const auto& [key, value] : parameters) {
        if (!entries.empty()) entries += ",";
        entries += "'" + key + "' = '" + ValueText(value) + "'";
    }
    return "Debug Analytics: <color=green>" + eventName + ": (" + entries + ")</color>";
}

void DebugLogAnalyticsPlatform::TrackGameEvent(const std::string& eventName,
                                               const AnalyticsParameters& parameters) {
    engine::Log::Info(Line(eventName, parameters));
}

}  // namespace rumpus::analytics
