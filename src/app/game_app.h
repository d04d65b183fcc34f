#pragma once
#include <cstdint>

#include "game/wiring/launch_options.h"

namespace rumpus::app {

// What a finished run went through, for a caller in the same process (a benchmark).
struct RunTotals {
    uint64_t frames = 0;
    double gameSeconds = 0.0;
};

// Runs the game from its first scene and returns the process exit code.
int RunGame(const wiring::LaunchOptions& options, RunTotals* totals = nullptr);

}  // namespace rumpus::app
