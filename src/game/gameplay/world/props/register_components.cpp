/*
 * Ties each prop component class to the name under which scene and template data refers to it. The
 * calls do not depend on one another, so their order carries no meaning here.
 */
#include "game/gameplay/world/props/register_components.h"

#include "engine/core/registry.h"
#include "game/gameplay/world/props/destroy_trigger.h"
#include "game/gameplay/world/props/destroyable.h"
#include "game/gameplay/world/props/elevator.h"
#include "game/gameplay/world/props/elevator_panel.h"
#include "game/gameplay/world/props/level_end_animation.h"
#include "game/gameplay/world/props/level_end_trigger.h"
#include "game/gameplay/world/props/stairs.h"
#include "game/gameplay/world/props/weapon_destroy_trigger.h"

namespace rumpus::gameplay::world::props {

void RegisterPropComponents() {
    using engine::Registry;
    // The string is the key used by data and is independent of the C++ name: a class can be
    // renamed freely, but a changed string must be changed in the data too.
    Registry::Register<Elevator>("Elevator");
    Registry::Register<ElevatorPanel>("ElevatorPanel");
    Registry::Register<LevelEndTrigger>("LevelEndTrigger");
    Registry::Register<LevelEndAnimation>("LevelEndAnimation");
    Registry::Register<Stairs>("Stairs");
    Registry::Register<Destroyable>("Destroyable");
    Registry::Register<DestroyTrigger>("DestroyTrigger");
    Registry::Register<WeaponDestroyTrigger>("WeaponDestroyTrigger");
}

}  // namespace rumpus::gameplay::world::props
