/*
 * Turns the body of the remote answer into key and text pairs, giving up single keys rather than
 * the whole document when a number is too large. The raw text is scanned first, and each such
 * number is replaced by a marker string so that the parse can go on. During the parse a callback
 * spots the markers and notes the top-level key they sit under. Those keys are then left out of
 * the pairs and listed as rejected.
 */
#include "game/configs/remote/remote_document.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/bounded_json.h"

namespace rumpus::configs {

namespace {

// Stands in for a number the parser would refuse for the whole text; the parse then finds which
// key holds it. A remote string equal to it only costs that key.
constexpr std::string_view kOutOfRangeMark = "\x01number out of range\x01";
// The same mark as JSON source: control characters must be escaped inside a JSON string. It has to
// parse to exactly kOutOfRangeMark, or the callback would miss it.
constexpr std::string_view kOutOfRangeMarkJson = "\"\\u0001number out of range\\u0001\"";

// Byte offsets into the original body, with end just past the number.
struct Span {
    size_t begin;
    size_t end;
};

// Every number outside strings that a double cannot hold, by the same test the parser applies.
std::vector<Span> OverflowingNumbers(std::string_view text) {
    std::vector<Span> found;
    // strchr also finds the terminating zero, so a zero byte has to be excluded by hand.
    const auto numberChar = [](char c) { return c != '\0' && std::strchr("+-.eE0123456789", c) != nullptr; };
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '"') {
            for (++at; at < text.size() && text[at] != '"'; ++at) {
                // Skips the escaped character, so that \" does not end the string and digits after
                // it are not taken for a number.
                if (text[at] == '\\') ++at;
            }
            ++at;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = at;
            while (end < text.size() && numberChar(text[end])) ++end;
            // 1e999 and -1e999 become infinite and are noted; 1e-999 merely shrinks to zero and
            // stays.
            if (std::isinf(std::strtod(std::string(text.substr(at, end - at)).c_str(), nullptr)))
                found.push_back({at, end});
            at = end;
        } else {
            ++at;
        }
    }
    return found;
}

// Needs the spans in ascending order without overlap, as the scan yields them. In
// {"a":1e999,"b":2} the span is 5 to 10: the text before it is copied, then the mark, then
// everything from the comma on.
std::string WithMarks(std::string_view text, const std::vector<Span>& spans) {
    std::string marked;
    size_t from = 0;
    for (const Span& span : spans) {
        marked.append(text.substr(from, span.begin - from));
        marked.append(kOutOfRangeMarkJson);
        from = span.end;
    }
    marked.append(text.substr(from));
    return marked;
}

std::string Shortened(std::string_view text) {
    return text.size() > 40 ? std::string(text.substr(0, 40)) + "..." : std::string(text);
}

}  // namespace

RemoteDocument ParseRemoteDocument(std::string_view body) {
    const std::vector<Span> overflows = OverflowingNumbers(body);
    // Must live until the parse is over, as the parser gets only a view of it.
    const std::string marked = overflows.empty() ? std::string() : WithMarks(body, overflows);
    std::string topKey;
    size_t marksSeen = 0;
    std::vector<std::pair<std::string, std::string>> rejected;
    nlohmann::ordered_json document;
    try {
        using Event = nlohmann::ordered_json::parse_event_t;
        document = engine::ParseBoundedJson<nlohmann::ordered_json>(
            overflows.empty() ? body : std::string_view(marked), {},
            [&](int depth, Event event, nlohmann::ordered_json& parsed) {
                // Only keys of the outermost object are remembered, so in {"a":{"b":[1e999]}} the
                // refused key is "a", with everything in it.
                if (event == Event::key && depth == 1) topKey = parsed.get<std::string>();
                if (overflows.empty() || event != Event::value || !parsed.is_string() ||
                    parsed.get_ref<const std::string&>() != kOutOfRangeMark)
                    return;
                // Marks turn up in document order, so the n-th one belongs to the n-th span. A
                // genuine string equal to the mark can push the count past the last span, hence
                // the cap.
                const Span span = overflows[std::min(marksSeen++, overflows.size() - 1)];
                if (depth >= 1 && std::none_of(rejected.begin(), rejected.end(),
                                               [&](const auto& entry) { return entry.first == topKey; })) {
                    // One entry per key, with the reason from its first mark. The number is quoted
                    // from body, because the spans do not fit the marked text.
                    rejected.emplace_back(topKey,
                                          "a number too large for a double: " +
                                              Shortened(body.substr(span.begin, span.end - span.begin)));
                }
            });
    } catch (const engine::JsonTextError& error) {
        throw RemoteConfigError(0, std::string("remote config is refused: ") + error.what());
    }
    if (!document.is_object())
        throw RemoteConfigError(0, "remote config must be a JSON object of key -> value");
    RemoteDocument result;
    result.rejected = std::move(rejected);
    for (const auto& item : document.items()) {
        const std::string& key = item.key();
        const bool refused = std::any_of(result.rejected.begin(), result.rejected.end(),
                                         [&](const auto& entry) { return entry.first == key; });
        if (refused) continue;
        const auto& value = item.value();
        // Strings lose their quotes, so "5" and 5 both give the text 5; null becomes the text
        // null.
        result.pairs.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    return result;
}

}  // namespace rumpus::configs
