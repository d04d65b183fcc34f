#pragma once
// Where the remote configuration document lives. Packaged in "Settings/RemoteConfigSettings" (JSON:
// {"Url": "", "ConnectTimeoutSeconds": 3, "ReadTimeoutSeconds": 5}); RUMPUS_REMOTE_CONFIG_URL, when set,
// replaces the URL. An empty URL means packaged values only.
#include <string>

namespace rumpus::configs {

struct RemoteConfigSettings {
    std::string Url;
    double ConnectTimeoutSeconds = 3.0;
    double ReadTimeoutSeconds = 5.0;

    static constexpr const char* ResourcePath = "Settings/RemoteConfigSettings";
    static constexpr const char* UrlVariable = "RUMPUS_REMOTE_CONFIG_URL";

    // Reads the packaged settings (missing or invalid: defaults, with a warning) and the environment.
    static RemoteConfigSettings Load();
};

}  // namespace rumpus::configs
