// rumpus: plays the game in a window, or headless on a simulated clock.
#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string>

#include "app/game_app.h"
#include "engine/core/application.h"
#include "game/wiring/autoplay/autoplay_outcome.h"

namespace {

// A count of things: digits only, so that "-5" is not read as 2^64 - 5 and "1.5" is not 1.
const CLI::Validator kCount(
    [](std::string& text) -> std::string {
        // An unsigned from_chars takes no sign and stops at the first character that is not a
        // digit.
        uint64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data(), end, value);
        // "1.5" reads as 1 but stops at the dot, so at != end refuses it. 2^64 is all digits yet
        // does not fit, and is refused through the error code.
        if (text.empty() || error != std::errc() || at != end)
            return text + " is not a count: a whole number from 0 to " + std::to_string(UINT64_MAX);
        // To CLI11 an empty string means that the text is accepted; any other string is the error
        // message.
        return {};
    },
    "COUNT");

// Seconds of game time: a finite number above 0 and at most a day ("nan" or "inf" would never cap).
const CLI::Validator kSeconds(
    [](std::string& text) -> std::string {
        double value = 0.0;
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data(), end, value);
        // from_chars does read "nan" and "inf". The range is written as a negated "inside" test
        // because a NaN fails both comparisons and is refused that way; testing for "outside"
        // would let it through.
        if (text.empty() || error != std::errc() || at != end || !(value > 0.0 && value <= 86400.0))
            return text + " is not a number of seconds above 0 and at most 86400";
        return {};
    },
    "SECONDS");

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Rumpus: tap to kick your way through every room"};
    // One line per mistake on the command line.
    cli.failure_message([](const CLI::App*, const CLI::Error& e) { return std::string(e.what()) + "\n"; });
    // A reference to the process-wide options: the flags bound below write straight into the
    // instance that the game's modules read.
    rumpus::wiring::LaunchOptions& options = rumpus::wiring::LaunchOptions::Current();
    std::string dataDir;
    // Locals with plain defaults stand in for the optional fields of the options; they are copied
    // over after the parse, and only when their option was given.
    uint64_t frames = 0;
    int level = 0;
    cli.add_flag("--headless", options.headless, "Run without a window on a simulated clock");
    cli.add_flag("--autoplay", options.autoplay, "Let the game play the level loop by itself");
    int levels = 1;
    auto* levelsOption =
        cli.add_option("--levels", levels, "Autoplay: complete this many levels (1 by default)")
            ->check(CLI::Range(1, 100000));
    std::string outcomes;
    cli.add_option("--outcomes", outcomes, "Autoplay: how the levels end, in turn (complete,fail,restart)")
        ->check([](const std::string& text) -> std::string {
            // Parsed here only to turn a mistake into a command-line message; the result is thrown
            // away and the text is parsed again after CLI11 has finished.
            try {
                rumpus::wiring::ParseAutoplayOutcomes(text);
            } catch (const std::invalid_argument& e) {
                return e.what();
            }
            return {};
        });
    double levelCap = 0.0;
    auto* levelCapOption =
        cli.add_option(
               "--level-cap", levelCap,
               "Autoplay: fail the run when a level is not completed within this many game seconds (180)")
            ->check(kSeconds);
    cli.add_flag("--debug-complete", options.debugComplete,
                 "Autoplay: end a level that has no character with the debug complete key");
    cli.add_flag("--debug-kill", options.debugKill,
                 "Autoplay: kill the rails' target instead of tapping at it");
    auto* levelOption =
        cli.add_option("--level", level, "Start at this level number")->check(CLI::Range(1, INT_MAX));
    cli.add_option("--seed", options.seed, "Seed of the random numbers");
    auto* framesOption = cli.add_option("--frames", frames, "Stop after this many frames")->check(kCount);
    cli.add_option("--screenshot", options.screenshotPath, "Write a PNG of the last frame to this file");
    cli.add_option("--script", options.scriptPath,
                   "Play taps, keys, waits and screenshots from this file (headless: then stop; taps "
                   "count pixels from the top left)");
    cli.add_option("--data-dir", dataDir, "Folder for saves and preferences");
    cli.add_option("--scene", options.firstScene, "First scene to open (development)");
    cli.add_option("--leg", options.leg, "Wear this leg item for the run, owned or not (development)");
    // The macro returns from main after a mistake or a request for help, so nothing below runs
    // then.
    CLI11_PARSE(cli, argc, argv);

    // An option converts to true when it appeared on the command line. This keeps "--frames 0" (a
    // budget of 0 frames) apart from no --frames at all, where RunGame picks the budget itself.
    if (*levelOption) options.level = level;
    if (*framesOption) options.frames = frames;
    if (*levelsOption) options.levels = levels;
    if (*levelCapOption) options.levelCap = levelCap;
    // Outside any try block: a text that was given has already passed the same parse in the check
    // of --outcomes.
    options.outcomes = rumpus::wiring::ParseAutoplayOutcomes(outcomes);
    // Has to come before RunGame, which works with the saves and preferences in this folder.
    if (!dataDir.empty()) engine::Application::SetPersistentDataPath(dataDir);
    return rumpus::app::RunGame(options);
}
