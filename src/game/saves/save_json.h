#pragma once
// The document model of a save. Member order matters (the header comes first, components follow in
// registration order), so saves use nlohmann's insertion-ordered JSON everywhere.
//
// Date-times have no JSON type; inside a save document a UTC date-time is the one-member object
// {"$date": ...} holding milliseconds since 1970 (what the model writes: no text to make and read
// back on every save) or ISO text such as "2024-05-01T12:00:00.000Z" (what a stored save reads
// as, and what people see and edit). The BSON conversion turns either into a BSON UTC date-time;
// a BSON date-time reads as the text form.
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/json_fields.h"
#include "game/saves/save_errors.h"
#include "game/saves/save_time.h"

namespace rumpus::saves {

using Json = nlohmann::ordered_json;

inline constexpr std::string_view kDateKey = "$date";

// {"$date": milliseconds}.
Json DateToJson(UtcTime time);
// {"$date": "2024-05-01T12:00:00.000Z"}.
Json DateToText(UtcTime time);
bool IsDateJson(const Json& value);
// A {"$date": ...} object (ISO text or milliseconds since 1970) or a plain ISO text.
UtcTime DateFromJson(const Json& value);

// Reads an optional member: absent or null leaves `out` unchanged; a value of the wrong type is a
// SaveFormatError naming the member.
template <class T>
void ReadMember(const Json& object, std::string_view key, T& out) {
    const Json* value = engine::FindPresent(object, key);
    if (!value) return;
    try {
        value->get_to(out);
    } catch (const nlohmann::json::exception& e) {
        throw SaveFormatError(std::string("Member \"").append(key).append("\": ").append(e.what()));
    }
}

// The document with every date in the text form, for people to read.
Json WithDatesAsText(Json document);

// An object, or a SaveFormatError naming what was expected.
const Json& RequireObject(const Json& value, std::string_view what);

}  // namespace rumpus::saves

namespace nlohmann {
template <>
struct adl_serializer<rumpus::saves::UtcTime> {
    static void to_json(ordered_json& j, const rumpus::saves::UtcTime& t) {
        j = rumpus::saves::DateToJson(t);
    }
    static void to_json(json& j, const rumpus::saves::UtcTime& t) { j = rumpus::saves::DateToJson(t); }
    template <class BasicJson>
    static void from_json(const BasicJson& j, rumpus::saves::UtcTime& t) {
        t = rumpus::saves::DateFromJson(rumpus::saves::Json(j));
    }
};
}  // namespace nlohmann
