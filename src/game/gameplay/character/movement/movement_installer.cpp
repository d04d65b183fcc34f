/*
 * Enters the movement, input and inverse-kinematics components in the engine's registry, each
 * under a string equal to its class name.
 */
#include "game/gameplay/character/movement/movement_installer.h"

#include "engine/core/registry.h"
#include "game/gameplay/character/movement/character.h"
#include "game/gameplay/character/movement/character_movement.h"
#include "game/gameplay/character/movement/foot_ik.h"
#include "game/gameplay/character/movement/ik_views.h"
#include "game/gameplay/character/movement/locomotion_driver.h"
#include "game/gameplay/character/movement/player_input.h"

namespace rumpus::gameplay::character {

void MovementInstaller::RegisterComponents() {
    using engine::Registry;
    // The strings are lookup keys, so they must stay in step with the data that uses them.
    // TargetedIKView has no entry: its Apply is pure virtual, so only its concrete subclasses can
    // be created.
    Registry::Register<Character>("Character");
    Registry::Register<CharacterMovement>("CharacterMovement");
    Registry::Register<PlayerInput>("PlayerInput");
    Registry::Register<FootIKAnimancer>("FootIKAnimancer");
    Registry::Register<IKAnimancer>("IKAnimancer");
    Registry::Register<LookIKAnimancer>("LookIKAnimancer");
    Registry::Register<TargetIKAnimancer>("TargetIKAnimancer");
    Registry::Register<LocomotionDriver>("LocomotionDriver");
}

}  // namespace rumpus::gameplay::character
