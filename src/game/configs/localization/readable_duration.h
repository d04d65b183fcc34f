#pragma once
// Short duration texts for timers: "1h 5m", "4m 30s", "12s".
#include <string>

namespace rumpus::configs {

struct DurationSuffixes {
    std::string hours = "h";
    std::string minutes = "m";
    std::string seconds = "s";
};

// Below a minute the seconds count runs from 1 to 60 and is never 0.
std::string ToReadableFormat(double seconds, bool showZeroes, bool forceSeconds,
                             const DurationSuffixes& suffixes);

// With the localized suffixes "timerHoursShort", "timerMinutesShort" and "timerSecondsShort".
std::string ToReadableFormat(double seconds, bool showZeroes = false, bool forceSeconds = false);

}  // namespace rumpus::configs
