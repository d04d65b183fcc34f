/*
 * Ties the hands' component classes to the names under which the engine registry creates them. The
 * strings are authored data: a class can be renamed freely, but changing a string breaks the
 * scenes and templates that use it.
 */
#include "game/gameplay/character/hands/register_components.h"

#include "engine/core/registry.h"
#include "game/gameplay/character/hands/character_animator.h"
#include "game/gameplay/character/hands/character_hands.h"
#include "game/gameplay/character/hands/hover.h"
#include "game/gameplay/character/hands/repelable.h"
#include "game/gameplay/character/hands/skins.h"
#include "game/gameplay/character/hands/throwable.h"
#include "game/gameplay/character/hands/weapon_pickables.h"

namespace rumpus::gameplay::hands {

void RegisterHandsComponents() {
    engine::Registry::Register<Throwable>("Throwable");
    engine::Registry::Register<Repelable>("Repelable");
    engine::Registry::Register<CharacterAnimator>("CharacterAnimator");
    engine::Registry::Register<CharacterHands>("CharacterHands");
    engine::Registry::Register<HandsSkin>("HandsSkin");
    engine::Registry::Register<WeaponSkin>("WeaponSkin");
    // Pickable is abstract, with OnPicked left pure, so its concrete subclasses are registered in
    // its place.
    engine::Registry::Register<CharacterHandsPickable>("CharacterHandsPickable");
    engine::Registry::Register<AmmoPickable>("AmmoPickable");
    engine::Registry::Register<Hover>("Hover");
}

}  // namespace rumpus::gameplay::hands
