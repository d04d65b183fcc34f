/*
 * Passes the module's component registration on to RegisterLegComponents, which holds the list of
 * types.
 */
#include "game/gameplay/character/legs/legs_installer.h"

#include "game/gameplay/character/legs/register_components.h"

namespace rumpus::gameplay::character {

void LegsInstaller::RegisterComponents() { RegisterLegComponents(); }

}  // namespace rumpus::gameplay::character
