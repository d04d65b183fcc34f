/*
 * Turns save dates into JSON and back, and checks the shape of documents. DateToJson and
 * DateToText write the two forms, and DateFromJson reads both. WithDatesAsText passes each date it
 * finds through DateFromJson and DateToText.
 */
#include "game/saves/save_json.h"

#include <fmt/format.h>

namespace rumpus::saves {

// Built member by member: an initializer list would make and take apart a temporary array first.
Json DateToJson(UtcTime time) {
    Json date = Json::object();
    date.get_ref<Json::object_t&>().emplace_back(kDateKey, time.time_since_epoch().count());
    return date;
}

Json DateToText(UtcTime time) { return Json{{std::string(kDateKey), FormatIsoUtc(time)}}; }

bool IsDateJson(const Json& value) {
    // The object test must come first, since key() throws on an iterator into anything else, and
    // the size test keeps begin() off an empty object.
    return value.is_object() && value.size() == 1 && value.begin().key() == kDateKey &&
           (value.begin()->is_string() || value.begin()->is_number_integer());
}

UtcTime DateFromJson(const Json& value) {
    if (value.is_string()) return ParseIsoUtc(value.get_ref<const std::string&>());
    if (IsDateJson(value)) {
        const Json& inner = *value.begin();
        if (inner.is_string()) return ParseIsoUtc(inner.get_ref<const std::string&>());
        return UtcTime{std::chrono::milliseconds{inner.get<int64_t>()}};
    }
    throw SaveFormatError(fmt::format("Not a date-time: {}", value.dump()));
}

Json WithDatesAsText(Json document) {
    // Tested before descending: {"$date": 0} is itself structured, and the loop would reach only
    // the bare 0 and leave it a number.
    if (IsDateJson(document)) return DateToText(DateFromJson(document));
    if (document.is_structured()) {
        for (auto& value : document) value = WithDatesAsText(std::move(value));
    }
    return document;
}

const Json& RequireObject(const Json& value, std::string_view what) {
    if (!value.is_object()) throw SaveFormatError(fmt::format("{} is not an object", what));
    return value;
}

}  // namespace rumpus::saves
