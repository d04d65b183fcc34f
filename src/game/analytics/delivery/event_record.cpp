/*
 * Renders an event record as JSON text, calling IsoTime for its time and keeping the keys in the
 * order they are assigned.
 */
#include "game/analytics/delivery/event_record.h"

#include <fmt/format.h>

#include <ctime>

namespace rumpus::analytics {

std::string IsoTime(std::chrono::system_clock::time_point time) {
    const auto since = time.time_since_epoch();
    // Rounding down, not toward zero, keeps the milliseconds in 0 to 999 even before 1970: -0.5 s
    // gives -1 whole second and 500 ms.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since - seconds).count();
    const std::time_t whole = seconds.count();
    std::tm utc{};
    // gmtime_r fills the caller's struct, so no static buffer is shared between threads.
    gmtime_r(&whole, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

std::string ToJsonLine(const EventRecord& record) {
    nlohmann::ordered_json line;
    line["time"] = IsoTime(record.time);
    line["platform"] = record.platform;
    line["name"] = record.name;
    line["parameters"] = ParametersJson(record.parameters);
    // Replace, not throw: a game text with a broken UTF-8 sequence still reaches the file.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace rumpus::analytics
