#pragma once
// Fetches the remote configuration: an HTTP(S) GET of the remote document (remote_document.h).
#include <string>

#include "game/configs/remote/remote_config_settings.h"
#include "game/configs/remote/remote_document.h"
#include "game/configs/remote/request_canceller.h"

namespace rumpus::configs {

struct ParsedUrl {
    std::string schemeHostPort;  // "http://127.0.0.1:8080"
    std::string path;            // "/configs.json", at least "/"
};

// Only http and https; anything else is a RemoteConfigError.
ParsedUrl ParseRemoteUrl(const std::string& url);

class HttpRemoteConfigClient {
  public:
    explicit HttpRemoteConfigClient(RemoteConfigSettings settings);

    const RemoteConfigSettings& Settings() const { return settings_; }
    // Blocking, until the answer, a time-out or the canceller; throws RemoteConfigError on any failure.
    RemoteDocument Fetch(RequestCanceller& canceller) const;

  private:
    RemoteConfigSettings settings_;
};

}  // namespace rumpus::configs
