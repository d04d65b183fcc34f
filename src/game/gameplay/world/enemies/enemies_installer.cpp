/*
 * Passes component registration on to RegisterEnemyComponents, so the type list is kept there.
 */
#include "game/gameplay/world/enemies/enemies_installer.h"

#include "game/gameplay/world/enemies/register_components.h"

namespace rumpus::gameplay::world::enemies {

void EnemiesInstaller::RegisterComponents() { RegisterEnemyComponents(); }

}  // namespace rumpus::gameplay::world::enemies
