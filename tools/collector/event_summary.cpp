/*
 * Turns a stream of JSON lines into counts and a time span, then into printable text. Summarise
 * passes each non-empty line through ReadEvent, which bounds its size and nesting, and tallies it
 * as an event or as unreadable. Format only reads the finished summary.
 */
#include "event_summary.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace collector {

namespace {

constexpr size_t kMaxLineBytes = 1 << 20;
constexpr int kMaxDepth = 16;

bool ReadEvent(const std::string& line, nlohmann::json& event) {
    if (line.size() > kMaxLineBytes) return false;
    // Returning false drops a value nested deeper than the limit, while the rest of the line is
    // still parsed.
    nlohmann::json::parser_callback_t limit = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        return depth <= kMaxDepth;
    };
    event = nlohmann::json::parse(line, limit, false);
    // The object test must come first, since value() throws on other types; a missing field
    // defaults to null and so fails is_string().
    return event.is_object() && event.value("name", nlohmann::json()).is_string() &&
           event.value("platform", nlohmann::json()).is_string() &&
           event.value("time", nlohmann::json()).is_string();
}

}  // namespace

EventSummary Summarise(std::istream& lines) {
    EventSummary summary;
    std::string line;
    nlohmann::json event;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        if (!ReadEvent(line, event)) {
            ++summary.unreadable;
            continue;
        }
        ++summary.events;
        ++summary.perName[event["name"].get<std::string>()];
        ++summary.perPlatform[event["platform"].get<std::string>()];
        // ISO-8601 UTC texts of one width sort as times do.
        const std::string time = event["time"].get<std::string>();
        // An empty first or last counts as not set, so the first event fills both.
        if (summary.first.empty() || time < summary.first) summary.first = time;
        if (summary.last.empty() || time > summary.last) summary.last = time;
    }
    return summary;
}

std::string Format(const EventSummary& summary) {
    std::string text = fmt::format("events: {}", summary.events);
    if (summary.unreadable > 0) text += fmt::format(" (unreadable lines: {})", summary.unreadable);
    text += "\n";
    // Without events there are no times or counts to list.
    if (summary.events == 0) return text;
    text += fmt::format("first: {}\nlast:  {}\nper platform:\n", summary.first, summary.last);
    for (const auto& [platform, count] : summary.perPlatform)
        text += fmt::format("  {:<24} {}\n", platform, count);
    text += "per name:\n";
    for (const auto& [name, count] : summary.perName) text += fmt::format("  {:<24} {}\n", name, count);
    return text;
}

}  // namespace collector
