#pragma once
#include "game/wiring/launch_options.h"

namespace rumpus::app {

// Runs the game from its first scene and returns the process exit code.
int RunGame(const wiring::LaunchOptions& options);

}  // namespace rumpus::app
