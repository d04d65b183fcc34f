/*
 * Forwards the module's component registration to the free function RegisterDeathComponents.
 */
#include "game/gameplay/character/death/death_installer.h"

#include "game/gameplay/character/death/register_components.h"

namespace rumpus::gameplay::character {

void DeathInstaller::RegisterComponents() { RegisterDeathComponents(); }

}  // namespace rumpus::gameplay::character
