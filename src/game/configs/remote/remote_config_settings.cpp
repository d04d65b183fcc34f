/*
 * Builds the remote settings in layers: built-in defaults, then the packaged JSON, then the
 * environment variable for the URL.
 */
#include "game/configs/remote/remote_config_settings.h"

#include <cstdlib>

#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "game/configs/json/json_reader.h"

namespace rumpus::configs {

namespace {

struct SettingsData {
    std::string Url;
    double ConnectTimeoutSeconds = 3.0;
    double ReadTimeoutSeconds = 5.0;

    static constexpr auto JsonMembers() {
        return std::make_tuple(Member("Url", &SettingsData::Url),
                               Member("ConnectTimeoutSeconds", &SettingsData::ConnectTimeoutSeconds),
                               Member("ReadTimeoutSeconds", &SettingsData::ReadTimeoutSeconds));
    }
};

}  // namespace

RemoteConfigSettings RemoteConfigSettings::Load() {
    SettingsData data;
    if (auto text = engine::Resources::LoadText(ResourcePath)) {
        try {
            // If parsing throws, the assignment does not happen, and data keeps its defaults.
            data = ParseJson<SettingsData>(*text);
        } catch (const std::exception& error) {
            engine::Log::Warning("Remote config settings in {0} are invalid, using defaults: {1}",
                                 ResourcePath, error.what());
        }
    }
    RemoteConfigSettings settings;
    settings.Url = data.Url;
    // Only a positive time-out is taken over: 0 or -1 in the JSON leaves 3.0 seconds here and 5.0
    // for reading.
    if (data.ConnectTimeoutSeconds > 0) settings.ConnectTimeoutSeconds = data.ConnectTimeoutSeconds;
    if (data.ReadTimeoutSeconds > 0) settings.ReadTimeoutSeconds = data.ReadTimeoutSeconds;
    // A variable that is set but empty counts too: it clears a packaged URL and so turns the
    // remote source off.
    if (const char* url = std::getenv(UrlVariable)) settings.Url = url;
    return settings;
}

}  // namespace rumpus::configs
