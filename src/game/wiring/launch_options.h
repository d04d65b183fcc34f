#pragma once
// What the command line asked of this run; the game's modules read it (autoplay, level, seed).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/wiring/autoplay/autoplay_outcome.h"

namespace rumpus::wiring {

struct LaunchOptions {
    bool headless = false;
    bool autoplay = false;
    // Autoplay: how many levels to play, and how each one ends (in turn).
    std::optional<int> levels;
    std::vector<AutoplayOutcome> outcomes;
    std::optional<int> level;
    uint64_t seed = 0;
    std::optional<uint64_t> frames;
    std::string screenshotPath;
    std::string scriptPath;  // an input script to play (engine/input/input_script.h)
    std::string firstScene = "Splash";

    static LaunchOptions& Current();
};

}  // namespace rumpus::wiring
