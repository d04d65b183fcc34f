/*
 * Reads the current and minimum save format versions and keeps them for the process. The first
 * CurrentVersion or MinimumVersion call loads the asset through Running; later calls use the kept
 * copy until Override replaces it or ResetToAsset clears it. ReadVersion stands apart from that
 * state: it turns a JSON value into a version number or throws.
 */
#include "game/saves/serialization_version.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <mutex>

#include "engine/resources/resources.h"

namespace rumpus::saves {

std::optional<SerializationVersion> SerializationVersion::Load() {
    const auto json = engine::Resources::LoadJson(kResourcePath);
    if (!json) return std::nullopt;
    return FromJson(Json(*json));
}

SerializationVersion SerializationVersion::FromJson(const Json& json) {
    SerializationVersion version;
    RequireObject(json, "SerializationVersion");
    ReadMember(json, "currentVersion", version.currentVersion);
    ReadMember(json, "minimumVersion", version.minimumVersion);
    return version;
}

std::vector<std::string> SerializationVersion::FindErrors(const std::optional<SerializationVersion>& asset) {
    if (!asset) {
        return {
            "Please, add SerializationVersion asset to Resources/Settings via Create menu "
            "(Lodestar/Saves/Serialization "
            "Version)"};
    }
    std::vector<std::string> errors;
    // Both tests run, so one asset can give two messages: current 0 with minimum 1 fails this one
    // and the next.
    if (asset->currentVersion < asset->minimumVersion)
        errors.emplace_back("Current serialization version is less than minimum");
    if (asset->currentVersion <= 0 || asset->minimumVersion <= 0) {
        errors.emplace_back(
            "Serialization version is less than or equal to 0. Please make sure version is positive number");
    }
    return errors;
}

namespace {

std::mutex versionMutex;
std::optional<SerializationVersion> running;

SerializationVersion Running() {
    std::lock_guard lock(versionMutex);
    // The mutex stays held during the load, so threads arriving together load once. A missing
    // asset throws before running is set, and the next call tries again.
    if (!running) {
        auto asset = SerializationVersion::Load();
        if (!asset)
            throw SaveFormatError(
                fmt::format("No serialization version asset at \"{}\"", SerializationVersion::kResourcePath));
        running = *asset;
    }
    return *running;
}

}  // namespace

int32_t Serialization::CurrentVersion() { return Running().currentVersion; }
int32_t Serialization::MinimumVersion() { return Running().minimumVersion; }

void Serialization::Override(SerializationVersion version) {
    std::lock_guard lock(versionMutex);
    running = version;
}

void Serialization::ResetToAsset() {
    std::lock_guard lock(versionMutex);
    running.reset();
}

int32_t ReadVersion(const Json& value) {
    // Must come before the signed test, which also accepts unsigned values: 18446744073709551615
    // read as int64_t would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() <= INT32_MAX) return static_cast<int32_t>(value.get<uint64_t>());
    } else if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
    } else if (value.is_number_float()) {
        // Converting a double outside the int32 range is undefined: check the range first.
        const double v = value.get<double>();
        // Whole values pass, so 3.0 gives 3, while 3.5 falls through to the throw. NaN fails the
        // comparisons.
        if (v >= INT32_MIN && v <= INT32_MAX && v == std::trunc(v)) return static_cast<int32_t>(v);
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        int32_t v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole string must be the number: "12" gives 12, while "12a" stops at the letter and
        // is refused, as are " 12" and "+12".
        if (ec == std::errc{} && end == text.data() + text.size() && !text.empty()) return v;
    }
    throw SaveFormatError(fmt::format("serializationVersion is not a 32-bit integer: {}", value.dump()));
}

}  // namespace rumpus::saves
