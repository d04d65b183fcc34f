/*
 * Reads the attribution account settings from a JSON resource, yields nothing when that fails, and
 * lets the environment replace the developer key.
 */
#include "game/analytics/attribution/apps_flyer_settings.h"

#include <cstdlib>

#include "engine/core/json_fields.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"

namespace rumpus::analytics {

std::optional<AppsFlyerSettings> AppsFlyerSettings::Load() {
    AppsFlyerSettings settings;
    try {
        auto data = engine::Resources::LoadJson(ResourcePath);
        if (!data || !data->is_object()) return std::nullopt;
        engine::ReadField(*data, "IsDebugLog", settings.IsDebugLog);
        engine::ReadField(*data, "AppsFlyerDeveloperKey", settings.AppsFlyerDeveloperKey);
        engine::ReadField(*data, "IosAppId", settings.IosAppId);
    } catch (const std::exception&) {
        // Only where: a reader's message may quote the value, and the value may be the key.
        engine::Log::Error("Attribution settings in {0} are invalid", ResourcePath);
        return std::nullopt;
    }
    // Runs after the resource is read, so a non-empty variable wins, while an unset or empty one
    // leaves the loaded key alone. It cannot stand in for a missing resource, which has already
    // returned.
    if (const char* key = std::getenv(KeyVariable); key && *key) settings.AppsFlyerDeveloperKey = key;
    return settings;
}

}  // namespace rumpus::analytics
