/*
 * Enters the weapon components in the engine's registry, each under a string key: the weapons
 * themselves, their animators, and the bullets, bullet factory and area strikes they work with.
 * The keys are written out as literals, so renaming a class leaves its key unchanged.
 */
#include "game/gameplay/character/weapons/register_components.h"

#include "engine/core/registry.h"
#include "engine/core/template_pool.h"
#include "game/gameplay/character/weapons/area_hit.h"
#include "game/gameplay/character/weapons/area_weapon.h"
#include "game/gameplay/character/weapons/bullet.h"
#include "game/gameplay/character/weapons/bullet_factory.h"
#include "game/gameplay/character/weapons/melee_weapon.h"
#include "game/gameplay/character/weapons/ranged_weapon.h"
#include "game/gameplay/character/weapons/weapon_animators.h"

namespace rumpus::gameplay::weapons {

void RegisterWeaponComponents() {
    using engine::Registry;
    Registry::Register<Bullet>("Bullet");
    Registry::Register<WeaponAnimations>("WeaponAnimations");
    Registry::Register<RangedWeaponAnimator>("RangedWeaponAnimator");
    Registry::Register<MeleeWeaponAnimator>("MeleeWeaponAnimator");
    Registry::Register<EmptyWeaponAnimator>("EmptyWeaponAnimator");
    Registry::Register<BulletFactory>("BulletFactory");
    // RangedWeapon has no entry of its own: its StepDirections is pure virtual, so only the
    // straight and fan weapons can be created.
    Registry::Register<StraightWeapon>("StraightWeapon");
    Registry::Register<FanWeapon>("FanWeapon");
    Registry::Register<MeleeWeapon>("MeleeWeapon");
    Registry::Register<AreaWeapon>("AreaWeapon");
    Registry::Register<AreaHit>("AreaHit");
}

}  // namespace rumpus::gameplay::weapons
