/*
 * Reads the attribution SDK's JSON into an AfAttributionData and prints one as text. Parse lets
 * ParseBounded check size, depth and shape first, then fetches each field by key through Text,
 * NumberOf or Flag. A missing or null key leaves the field empty, or false for the flag, while a
 * value of an unaccepted type throws and so rejects the whole text.
 */
#include "game/analytics/attribution/af_attribution_data.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "game/analytics/analytics_value.h"

namespace rumpus::analytics {

namespace {

using Json = nlohmann::json;

Json ParseBounded(const std::string& text) {
    // Checked before parsing, so an oversized text costs no parse.
    if (text.size() > AfAttributionData::MaxTextBytes)
        throw AttributionDataError(fmt::format("conversion data of {} bytes is over the limit of {}",
                                               text.size(), AfAttributionData::MaxTextBytes));
    bool tooDeep = false;
    // Depth counts the enclosing containers: members of the outermost object are at 1, so with
    // MaxDepth 8 a value inside nine nested containers is too deep. Returning false merely drops
    // the element from the result; the flag is what turns that into an error.
    Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > AfAttributionData::MaxDepth) tooDeep = true;
        return !tooDeep;
    };
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value. Depth is tested first, since a text stripped by the callback would otherwise get one
    // of the messages below.
    Json parsed = Json::parse(text, limit, false);
    if (tooDeep) throw AttributionDataError("conversion data is nested too deeply");
    if (parsed.is_discarded()) throw AttributionDataError("conversion data is not JSON");
    if (!parsed.is_object()) throw AttributionDataError("conversion data is not a JSON object");
    return parsed;
}

// Vendors write numbers and flags sometimes as texts; both forms are accepted.
std::optional<std::string> Text(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // A number or boolean keeps its JSON spelling: 12 becomes "12" and true becomes "true".
    // Objects and arrays fall through to the throw.
    if (it->is_primitive()) return it->dump();
    throw AttributionDataError(fmt::format("conversion data '{}' is not a text", key));
}

// A text is parsed as JSON in its turn, so "1.5" gives 1.5 and "abc" throws, while an empty text
// counts as missing. For an integer Number a fraction is cut off: 12.7 gives 12.
template <typename Number>
std::optional<Number> NumberOf(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (it->is_number()) return it->get<Number>();
    if (it->is_string()) {
        const std::string text = it->get<std::string>();
        if (text.empty()) return std::nullopt;
        const Json number = Json::parse(text, nullptr, false);
        if (number.is_number()) return number.get<Number>();
    }
    throw AttributionDataError(fmt::format("conversion data '{}' is not a number", key));
}

bool Flag(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return false;
    if (it->is_boolean()) return it->get<bool>();
    // Only these two lower-case texts count; "True" or the number 1 throws.
    if (it->is_string() && (*it == "true" || *it == "false")) return *it == "true";
    throw AttributionDataError(fmt::format("conversion data '{}' is not a flag", key));
}

// Numbers go through ValueText, so a cost of 0.1f prints as 0.1 in any locale.
template <typename T>
std::string Shown(const std::optional<T>& value) {
    if (!value) return "";
    if constexpr (std::is_same_v<T, std::string>)
        return *value;
    else
        return ValueText(AnalyticsValue(*value));
}

}  // namespace

AfAttributionData AfAttributionData::Parse(const std::string& json) {
    const Json o = ParseBounded(json);
    AfAttributionData d;
    d.ClickTime = Text(o, "click_time");
    d.InstallTime = Text(o, "install_time");
    d.AfStatus = Text(o, "af_status");
    d.ClickId = Text(o, "click_id");
    // Keys are matched exactly, capitals included, and keys not read here are ignored.
    d.CostCentsUsd = NumberOf<float>(o, "cost_cents_USD");
    d.IsFirstLaunch = Flag(o, "is_first_launch");
    d.AfR = Text(o, "af_r");
    d.Campaign = Text(o, "campaign");
    d.CampaignID = Text(o, "campaign_id");
    d.MediaSource = Text(o, "media_source");
    d.Timestamp = NumberOf<int64_t>(o, "ts");
    d.AfClickLookback = Text(o, "af_click_lookback");
    d.OrigCost = NumberOf<float>(o, "orig_cost");
    d.AdGroupID = Text(o, "adgroup_id");
    d.Adset = Text(o, "adset");
    d.AdsetID = Text(o, "adset_id");
    d.Cpi = Text(o, "af_cpi");
    d.AfChannel = Text(o, "af_channel");
    return d;
}

// CampaignID, AdGroupID, Adset, AdsetID, Cpi and AfChannel are parsed but not printed. Values fill
// the slots by position, so the format text and the arguments must change together.
std::string AfAttributionData::ToString() const {
    return fmt::format(
        "ClickTime: {}, InstallTime: {}, AfStatus: {}, ClickId: {}, CostCentsUsd: {}, IsFirstLaunch: {}, "
        "AfR: {}, "
        "Campaign: {}, MediaSource: {}, Timestamp: {}, AfClickLookback: {}, OrigCost: {}",
        Shown(ClickTime), Shown(InstallTime), Shown(AfStatus), Shown(ClickId), Shown(CostCentsUsd),
        IsFirstLaunch ? "True" : "False", Shown(AfR), Shown(Campaign), Shown(MediaSource), Shown(Timestamp),
        Shown(AfClickLookback), Shown(OrigCost));
}

}  // namespace rumpus::analytics
