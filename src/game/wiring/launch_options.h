#pragma once
// What the command line asked of this run; the game's modules read it (autoplay, level, seed).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/wiring/autoplay/autoplay_outcome.h"

namespace rumpus::wiring {

// Autoplay: game seconds a level may take unless the command line says otherwise.
constexpr double kDefaultLevelCap = 180.0;

struct LaunchOptions {
    bool headless = false;
    bool autoplay = false;
    // Autoplay: how many levels to play, and how each one ends (in turn).
    std::optional<int> levels;
    std::vector<AutoplayOutcome> outcomes;
    // Autoplay: game seconds a level may take; the debug complete key for a level without character.
    std::optional<double> levelCap;
    bool debugComplete = false;
    // Autoplay: kill the rails' target with the debug kill instead of tapping.
    bool debugKill = false;
    std::optional<int> level;
    uint64_t seed = 0;
    std::optional<uint64_t> frames;
    std::string screenshotPath;
    std::string scriptPath;  // an input script to play (engine/input/input_script.h)
    std::string firstScene = "Splash";
    std::string leg;  // a leg item id to wear for the run (development)

    static LaunchOptions& Current();
};

}  // namespace rumpus::wiring
