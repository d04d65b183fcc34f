#pragma once
// One event as a platform handed it to its vendor: what the files and the collector keep.
#include <chrono>
#include <string>

#include "game/analytics/analytics_value.h"

namespace rumpus::analytics {

struct EventRecord {
    std::chrono::system_clock::time_point time;
    std::string platform;
    std::string name;
    AnalyticsParameters parameters;
};

// {"time":"2026-12-25T10:40:19.123Z","platform":…,"name":…,"parameters":{…}} on one line.
std::string ToJsonLine(const EventRecord& record);

// UTC, millisecond precision; these texts sort in time order.
std::string IsoTime(std::chrono::system_clock::time_point time);

}  // namespace rumpus::analytics
