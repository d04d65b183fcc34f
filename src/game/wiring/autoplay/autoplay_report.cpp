/*
 * Formats the autoplayer's lines for one level, for the totals and for the speed. AutoplayTotals
 * sums up results through Add and turns them into a line in Format; nothing here writes output or
 * reads a clock.
 */
#include "game/wiring/autoplay/autoplay_report.h"

#include <fmt/format.h>

namespace rumpus::wiring {

namespace {

std::string Count(int n, const char* one, const char* many) {
    return fmt::format("{} {}", n, n == 1 ? one : many);
}

}  // namespace

std::string FormatLevelLine(const LevelResult& level) {
    return fmt::format("Autoplay level {}: {} {}{} in {:.2f} s of game time, {}, attempt {}", level.number,
                       level.id, level.completed ? "completed" : "failed",
                       level.restartedWhileLoading ? " after a restart while loading" : "", level.gameSeconds,
                       Count(level.kills, "kill", "kills"), level.attempt);
}

// Counts attempts, not distinct levels: one level failed twice and then completed adds two to
// failed_ and one to completed_, and the time and kills of all three.
void AutoplayTotals::Add(const LevelResult& level) {
    if (level.completed)
        ++completed_;
    else
        ++failed_;
    gameSeconds_ += level.gameSeconds;
    kills_ += level.kills;
}

std::string AutoplayTotals::Format(int homeLevel) const {
    return fmt::format(
        "Autoplay: {} completed, {}, {:.2f} s of game time in levels, {}, home again at level {}",
        Count(completed_, "level", "levels"), Count(failed_, "failed attempt", "failed attempts"),
        gameSeconds_, Count(kills_, "kill", "kills"), homeLevel);
}

std::string FormatSpeed(double gameSeconds, double realSeconds) {
    // Guards the division: no measured time reads as speed 0. 90 game seconds in 4.5 real ones
    // give 20.0.
    const double speed = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
    return fmt::format(
        "Autoplay speed: {:.1f} game seconds per real second ({:.1f} s of game time in {:.2f} s)", speed,
        gameSeconds, realSeconds);
}

}  // namespace rumpus::wiring
