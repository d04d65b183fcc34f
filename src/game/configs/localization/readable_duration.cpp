/*
 * Formats a number of seconds as a short timer text. The unshortened total picks one of three
 * layouts, from an hour up, from a minute up, or below a minute, while the printed parts come from
 * the value floored to whole seconds. forceSeconds matters only in the hour layout and showZeroes
 * only in the minute layout.
 */
#include "game/configs/localization/readable_duration.h"

#include <algorithm>
#include <cmath>

#include "game/configs/localization/l10n.h"

namespace rumpus::configs {

std::string ToReadableFormat(double seconds, bool showZeroes, bool forceSeconds,
                             const DurationSuffixes& suffixes) {
    // NaN and infinities count as 0, since converting them to an integer is undefined; they print
    // as "1s".
    const double total = std::isfinite(seconds) ? seconds : 0.0;
    // 3665.9 becomes 3665, which gives 1 hour, 1 minute and 5 seconds.
    const auto whole = static_cast<int64_t>(std::floor(std::max(total, 0.0)));
    const int64_t secondsPart = whole % 60;
    const int64_t minutesPart = (whole / 60) % 60;
    if (total >= 3600.0) {
        std::string text = std::to_string(whole / 3600) + suffixes.hours + " " + std::to_string(minutesPart) +
                           suffixes.minutes;
        if (forceSeconds) text += " " + std::to_string(secondsPart) + suffixes.seconds;
        return text;
    }
    if (total >= 60.0) {
        std::string text = std::to_string(whole / 60) + suffixes.minutes;
        // 120 gives "2m", or "2m 0s" with showZeroes.
        if (secondsPart != 0 || showZeroes) text += " " + std::to_string(secondsPart) + suffixes.seconds;
        return text;
    }
    // Stretches the minute so that it starts at 1: 0 gives 1, and 30 gives 1 + 29.5, floored to
    // 30. The clamp is needed because total, unlike whole, can still be negative here.
    const double fraction = std::clamp(total / 60.0, 0.0, 1.0);
    return std::to_string(static_cast<int64_t>(std::floor(1.0 + 59.0 * fraction))) + suffixes.seconds;
}

std::string ToReadableFormat(double seconds, bool showZeroes, bool forceSeconds) {
    return ToReadableFormat(
        seconds, showZeroes, forceSeconds,
        DurationSuffixes{L10n::Localize("timerHoursShort"), L10n::Localize("timerMinutesShort"),
                         L10n::Localize("timerSecondsShort")});
}

}  // namespace rumpus::configs
