#pragma once
// The one place where the save's JSON document model meets BSON. Types map as: object <->
// document, array <-> array (keys "0", "1", ...), text <-> UTF-8 string, integer <-> int32 when it
// fits, else int64, float <-> double, bool, null, and the date object {"$date": ...} <-> UTC
// date-time. Reading is strict: the document's length must cover exactly the given bytes, texts
// must be valid UTF-8, nesting is bounded, and any other BSON type is a SaveFormatError. A
// second "header" member at the root is rejected ("Duplicate header in save file"); other repeated
// keys keep their first place and the last value.
#include <cstdint>
#include <span>
#include <vector>

#include "game/saves/save_json.h"

namespace rumpus::saves {

inline constexpr int kMaxSaveNesting = 64;

std::vector<uint8_t> JsonToBson(const Json& object);
Json BsonToJson(std::span<const uint8_t> bytes);

}  // namespace rumpus::saves
