#pragma once
// Save times are UTC instants at millisecond precision: the stored date-time keeps milliseconds,
// so truncating on creation makes a written and re-read time compare equal.
#include <chrono>
#include <string>
#include <string_view>

namespace rumpus::saves {

using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

UtcTime UtcNow();
// Seconds from `from` to `to` (negative when `to` is earlier).
double SecondsBetween(UtcTime from, UtcTime to);

// "2024-05-01T12:00:00.000Z".
std::string FormatIsoUtc(UtcTime time);
// Accepts "YYYY-MM-DDTHH:MM:SS", optional fraction, optional "Z" or "+HH:MM"/"-HH:MM" (no zone
// means UTC). Throws SaveFormatError when the text is not such a date.
UtcTime ParseIsoUtc(std::string_view text);

}  // namespace rumpus::saves
