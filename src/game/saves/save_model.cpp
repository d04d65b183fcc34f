/*
 * Writes and reads the save header and compares its version with the running one. A header read
 * from a document keeps the version stored there, which is what lets CameFromNewBuild notice a
 * newer save.
 */
#include "game/saves/save_model.h"

#include "game/saves/serialization_version.h"

namespace rumpus::saves {

SerializationHeader::SerializationHeader(UtcTime saveTimestamp)
    : saveTimestamp_(saveTimestamp), version_(Serialization::CurrentVersion()) {}

Json SerializationHeader::ToJson() const {
    return Json{{"saveDate", DateToJson(saveTimestamp_)}, {"serializationVersion", version_}};
}

SerializationHeader SerializationHeader::FromJson(const Json& value) {
    RequireObject(value, "The save header");
    // A missing version is an error, while a missing or null date falls back to the epoch.
    const auto version = value.find("serializationVersion");
    if (version == value.end()) throw SaveFormatError("The save header has no serializationVersion");
    const Json* date = engine::FindPresent(value, "saveDate");
    const UtcTime time = date ? DateFromJson(*date) : UtcTime{};
    return SerializationHeader(time, ReadVersion(*version));
}

// Strictly greater: with running version 7, a header of 8 is new and one of 7 is not.
bool SaveModel::CameFromNewBuild() const { return Header.Version() > Serialization::CurrentVersion(); }

}  // namespace rumpus::saves
