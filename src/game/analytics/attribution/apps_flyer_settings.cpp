#include "game/analytics/attribution/apps_flyer_settings.h"

#include <cstdlib>

#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "game/configs/json/json_reader.h"

namespace rumpus::analytics {

namespace {

struct SettingsData {
    bool IsDebugLog = false;
    std::string AppsFlyerDeveloperKey;
    std::string IosAppId;

    static constexpr auto JsonMembers() {
        using configs::Member;
        return std::make_tuple(Member("IsDebugLog", &SettingsData::IsDebugLog),
                               Member("AppsFlyerDeveloperKey", &SettingsData::AppsFlyerDeveloperKey),
                               Member("IosAppId", &SettingsData::IosAppId));
    }
};

}  // namespace

std::optional<AppsFlyerSettings> AppsFlyerSettings::Load() {
    auto text = engine::Resources::LoadText(ResourcePath);
    if (!text) return std::nullopt;
    SettingsData data;
    try {
        data = configs::ParseJson<SettingsData>(*text);
    } catch (const std::exception& error) {
        // The parse error names members, never their values: the key stays out of the log.
        engine::Log::Error("Attribution settings in {0} are invalid: {1}", ResourcePath, error.what());
        return std::nullopt;
    }
    AppsFlyerSettings settings{data.IsDebugLog, data.AppsFlyerDeveloperKey, data.IosAppId};
    if (const char* key = std::getenv(KeyVariable); key && *key) settings.AppsFlyerDeveloperKey = key;
    return settings;
}

}  // namespace rumpus::analytics
