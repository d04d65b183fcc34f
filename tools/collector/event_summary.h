#pragma once
// What a run reported, from a JSON-lines event file: counts per event name and per platform,
// and the first and last time.
#include <istream>
#include <map>
#include <string>

namespace collector {

struct EventSummary {
    size_t events = 0;
    size_t unreadable = 0;  // lines that are not an event object
    std::string first;
    std::string last;
    std::map<std::string, size_t> perName;
    std::map<std::string, size_t> perPlatform;
};

EventSummary Summarise(std::istream& lines);
std::string Format(const EventSummary& summary);

}  // namespace collector
