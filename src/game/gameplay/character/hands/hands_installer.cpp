/*
 * Hands the module's component registration over to RegisterHandsComponents, where the type names
 * are kept.
 */
#include "game/gameplay/character/hands/hands_installer.h"

#include "game/gameplay/character/hands/register_components.h"

namespace rumpus::gameplay::hands {

void HandsInstaller::RegisterComponents() { RegisterHandsComponents(); }

}  // namespace rumpus::gameplay::hands
