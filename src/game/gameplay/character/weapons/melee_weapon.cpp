/*
 * Limits how often the weapon swings and when its collider can hit. Attack only records the time
 * and marks the attack as running; EnableCollider and OnAttackEnd then open and close the hitting
 * part.
 */
#include "game/gameplay/character/weapons/melee_weapon.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/character/hits/hit_trigger.h"

namespace rumpus::gameplay::weapons {

void MeleeWeapon::ViewStarted() { SetColliderOn(false); }

// lastAttack_ starts at minus infinity, so the first swing never waits. The comparison is strict:
// exactly timeBetweenAttacks later is still too early.
bool MeleeWeapon::CanAttack() const { return lastAttack_ + timeBetweenAttacks < engine::Time::GameTime(); }

void MeleeWeapon::Attack() {
    SetAttackEnded(false);
    lastAttack_ = engine::Time::GameTime();
}

void MeleeWeapon::EnableCollider() { SetColliderOn(true); }

void MeleeWeapon::OnAttackEnd() {
    Weapon::OnAttackEnd();
    SetColliderOn(false);
}

void MeleeWeapon::SetColliderOn(bool on) {
    auto* c = collider_.Get();
    if (!c) return;
    // The group is copied at each switch, so a weapon that changed hands hits for its present
    // holder.
    c->SetEnabled(on);
    // The trigger deals the weapon's blows for its side.
    if (auto* trigger = c->GetComponent<character::HitTrigger>()) trigger->group = Group();
}

void MeleeWeapon::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Weapon::Load(fields, ctx);
    auto* c = core::ReadObjectField<engine::physics::Collider>(fields, "collider", ctx, *this);
    collider_ = c ? c : GetComponent<engine::physics::Collider>();
}

}  // namespace rumpus::gameplay::weapons
