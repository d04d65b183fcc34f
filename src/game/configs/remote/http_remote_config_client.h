#pragma once
// Fetches the remote configuration: an HTTP(S) GET of a JSON object of key -> value. A string value is
// taken as the value's text; any other JSON value is taken as its JSON text.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/configs/remote/remote_config_settings.h"

namespace rumpus::configs {

// The remote service's own error: code is the HTTP status when the server answered, else 0.
class RemoteConfigError : public std::runtime_error {
  public:
    RemoteConfigError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int Code() const { return code_; }

  private:
    int code_;
};

struct ParsedUrl {
    std::string schemeHostPort;  // "http://127.0.0.1:8080"
    std::string path;            // "/configs.json", at least "/"
};

// Only http and https; anything else is a RemoteConfigError.
ParsedUrl ParseRemoteUrl(const std::string& url);

// The document's pairs in document order; a body that is not a JSON object is a RemoteConfigError.
std::vector<std::pair<std::string, std::string>> ParseRemoteDocument(const std::string& body);

class HttpRemoteConfigClient {
  public:
    explicit HttpRemoteConfigClient(RemoteConfigSettings settings);

    const RemoteConfigSettings& Settings() const { return settings_; }
    // Blocking; throws RemoteConfigError on any failure.
    std::vector<std::pair<std::string, std::string>> Fetch() const;

  private:
    RemoteConfigSettings settings_;
};

}  // namespace rumpus::configs
