/*
 * Ties each leg type, and the Lightning that one of them uses, to the string the registry knows it
 * by. The strings are written out apart from the class names, so renaming a class here does not
 * change the name that templates use.
 */
#include "game/gameplay/character/legs/register_components.h"

#include "engine/core/registry.h"
#include "game/gameplay/character/legs/annihilator_character_leg.h"
#include "game/gameplay/character/legs/gun_character_leg.h"
#include "game/gameplay/character/legs/kick_character_leg.h"
#include "game/gameplay/character/legs/lightning_character_leg.h"
#include "game/gameplay/character/legs/slice_character_leg.h"

namespace rumpus::gameplay::character {

void RegisterLegComponents() {
    using engine::Registry;
    Registry::Register<KickCharacterLeg>("KickCharacterLeg");
    Registry::Register<SliceCharacterLeg>("SliceCharacterLeg");
    Registry::Register<LightningCharacterLeg>("LightningCharacterLeg");
    // Not a leg itself, but LightningCharacterLeg finds one through its "lightning" object path.
    Registry::Register<Lightning>("Lightning");
    Registry::Register<GunCharacterLeg>("GunCharacterLeg");
    Registry::Register<AnnihilatorCharacterLeg>("AnnihilatorCharacterLeg");
}

}  // namespace rumpus::gameplay::character
