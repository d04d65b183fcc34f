#pragma once
#include "game/launch_options.h"

namespace rumpus::app {

// Runs the game from its first scene and returns the process exit code.
int RunGame(const LaunchOptions& options);

}  // namespace rumpus::app
