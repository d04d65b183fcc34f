/*
 * Passes the module's registration step on to RegisterPropComponents, which holds the list of
 * types.
 */
#include "game/gameplay/world/props/props_installer.h"

#include "game/gameplay/world/props/register_components.h"

namespace rumpus::gameplay::world::props {

void PropsInstaller::RegisterComponents() { RegisterPropComponents(); }

}  // namespace rumpus::gameplay::world::props
