/*
 * Enters the death effects' component types in the engine's registry, each under a string equal to
 * its class name. It keeps no state of its own, and no call uses the result of another.
 */
#include "game/gameplay/character/death/register_components.h"

#include "engine/core/registry.h"
#include "game/gameplay/character/death/dissolve_processor.h"
#include "game/gameplay/character/death/fracture_processor.h"
#include "game/gameplay/character/death/freeze_processor.h"
#include "game/gameplay/character/death/piece_view.h"
#include "game/gameplay/character/death/ragdoll.h"
#include "game/gameplay/character/death/ragdoll_processor.h"
#include "game/gameplay/character/death/ragdoll_rig.h"
#include "game/gameplay/character/death/scripted_kills.h"

namespace rumpus::gameplay::character {

void RegisterDeathComponents() {
    using engine::Registry;
    // The string is a key found in data, apart from the class name: renaming the class leaves it
    // alone, while changing it cuts off data that still uses the old one.
    Registry::Register<Ragdoll>("Ragdoll");
    Registry::Register<RagdollRig>("RagdollRig");
    Registry::Register<RagdollProcessor>("RagdollProcessor");
    Registry::Register<LightningProcessor>("LightningProcessor");
    Registry::Register<AnnihilatorProcessor>("AnnihilatorProcessor");
    Registry::Register<ScriptedKills>("ScriptedKills");
    Registry::Register<FractureProcessor>("FractureProcessor");
    Registry::Register<FreezeProcessor>("FreezeProcessor");
    Registry::Register<PieceView>("PieceView");
}

}  // namespace rumpus::gameplay::character
