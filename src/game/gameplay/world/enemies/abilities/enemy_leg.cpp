/*
 * Switches the foot's hit volume on and off around a kick and tells listeners when each happens.
 * Kick enables the collider and hands the animator two callbacks that enable it again and finally
 * disable it.
 */
#include "game/gameplay/world/enemies/abilities/enemy_leg.h"

#include "engine/core/game_object.h"
#include "engine/physics/components/collider_component.h"
#include "game/gameplay/world/enemies/animation/animator_components.h"

namespace rumpus::gameplay::world::enemies {

void EnemyLeg::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    HitTrigger::Load(fields, ctx);
    // Puts Enemy back whatever the base Load left in the field.
    if (!fields.contains("group")) group = character::EntityGroup::Enemy;
}

void EnemyLeg::Awake() { collider_ = GetComponent<engine::physics::Collider>(); }

void EnemyLeg::SetCollider(bool enabled) const {
    if (auto* collider = collider_.Get()) collider->SetEnabled(enabled);
}

bool EnemyLeg::ColliderEnabled() const {
    auto* collider = collider_.Get();
    return collider && collider->Enabled();
}

void EnemyLeg::Kick() {
    EnableCollider();
    if (auto* animator = animator_.Get()) {
        // The clip may outlast the leg, so the callbacks hold a Ref and check it.
        engine::Ref<EnemyLeg> self(this);
        animator->Kick(
            [self] {
                if (self) self->EnableCollider();
            },
            [self] {
                if (self) self->DisableCollider();
            });
    }
    onKick_.Raise("EnemyLeg::OnKick");
}

void EnemyLeg::EnableCollider() { SetCollider(true); }

void EnemyLeg::DisableCollider() {
    // Off before the event, so listeners find the volume already dead. Start calls SetCollider
    // directly and so raises no kick end.
    SetCollider(false);
    onKickEnd_.Raise("EnemyLeg::OnKickEnd");
}

}  // namespace rumpus::gameplay::world::enemies
