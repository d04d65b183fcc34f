/*
 * Forwards the module's component registration to the function that registers the level's
 * components.
 */
#include "game/gameplay/world/level/level_installer.h"

#include "game/gameplay/world/level/register_components.h"

namespace rumpus::gameplay::world {

void LevelInstaller::RegisterComponents() { RegisterLevelComponents(); }

}  // namespace rumpus::gameplay::world
