/*
 * Passes the module's component registration straight on to RegisterWeaponComponents and keeps no
 * state.
 */
#include "game/gameplay/character/weapons/weapons_installer.h"

#include "game/gameplay/character/weapons/register_components.h"

namespace rumpus::gameplay::weapons {

void WeaponsInstaller::RegisterComponents() { RegisterWeaponComponents(); }

}  // namespace rumpus::gameplay::weapons
