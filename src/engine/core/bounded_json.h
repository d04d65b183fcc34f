#pragma once

// Parsing JSON that arrives from outside the program (remote documents, save texts, level files).
// The parser itself is iterative, but much of what walks a document afterwards (copies, readers,
// converters) recurses, so an absurdly deep document would exhaust the stack far from the parse.
// Refusing it here turns that into one clear error for its source.

#include <fmt/format.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct JsonLimits {
    std::size_t maxBytes = std::size_t{8} << 20;
    int maxDepth = 64;
};

// Any reason an untrusted text did not become a document: not JSON, too large, too deep,
// a number out of range.
class JsonTextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses text under the limits. `inspect` sees every parser event, as nlohmann's parser callback
// does, and may throw to refuse the document; it never discards values.
template <class JsonT = nlohmann::json, class Inspect>
JsonT ParseBoundedJson(std::string_view text, const JsonLimits& limits, Inspect&& inspect) {
    if (text.size() > limits.maxBytes) {
        throw JsonTextError(
            fmt::format("the text is {} bytes, more than the limit of {}", text.size(), limits.maxBytes));
    }
    const auto callback = [&](int depth, typename JsonT::parse_event_t event, JsonT& parsed) {
        if ((event == JsonT::parse_event_t::object_start || event == JsonT::parse_event_t::array_start) &&
            depth >= limits.maxDepth) {
            throw JsonTextError(fmt::format("the document is nested deeper than {} levels", limits.maxDepth));
        }
        inspect(depth, event, parsed);
        return true;
    };
    try {
        return JsonT::parse(text.begin(), text.end(), callback);
    } catch (const nlohmann::json::exception& e) {
        throw JsonTextError(e.what());
    }
}

template <class JsonT = nlohmann::json>
JsonT ParseBoundedJson(std::string_view text, const JsonLimits& limits = {}) {
    return ParseBoundedJson<JsonT>(text, limits, [](int, typename JsonT::parse_event_t, JsonT&) {});
}

}  // namespace engine
