#pragma once
// The remote configuration document: a JSON object of key -> value. A string value is taken as the
// value's text; any other JSON value as its JSON text. The document comes from a service that anyone
// with console access edits, so it is read under size and depth limits, and a value that cannot be held
// (a number too large for a double) costs only its own key.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rumpus::configs {

// The remote service's own error: code is the HTTP status when the server answered, else 0.
class RemoteConfigError : public std::runtime_error {
  public:
    RemoteConfigError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int Code() const { return code_; }

  private:
    int code_;
};

struct RemoteDocument {
    std::vector<std::pair<std::string, std::string>> pairs;  // in document order
    // Keys left out, with the reason: their packaged values stand.
    std::vector<std::pair<std::string, std::string>> rejected;
};

// A body that is not a JSON object within the limits is a RemoteConfigError.
RemoteDocument ParseRemoteDocument(std::string_view body);

}  // namespace rumpus::configs
