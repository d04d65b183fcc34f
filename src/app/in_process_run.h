#pragma once
// The game run again inside one process (tests, benchmarks): the process-wide start state a
// previous run left (the application root, the start scene, the quit request, the preferences,
// the physics layers) is forgotten before and after.
#include <filesystem>

#include "app/game_app.h"

namespace rumpus::app {

int RunGameInProcess(const wiring::LaunchOptions& options, const std::filesystem::path& dataDir,
                     RunTotals* totals = nullptr);

}  // namespace rumpus::app
