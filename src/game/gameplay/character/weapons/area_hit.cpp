/*
 * Times a strike and deals its blow. Strike keeps the runner and starts StrikeRoutine on it with
 * this component as owner; after the warning the routine calls HitAround, which finds the
 * colliders in the sphere and hands their hittables the value built by Hit. A strike ends with the
 * destruction of its game object, either as the routine's last step or from OnDisable when it is
 * switched off early.
 */
#include "game/gameplay/character/weapons/area_hit.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/physics/components/collider_component.h"
#include "engine/physics/components/physics_queries.h"
#include "game/core/helpers/layer_mask_field.h"
#include "game/gameplay/character/hits/hit_trigger.h"

namespace rumpus::gameplay::weapons {

character::HitInfo AreaHit::Hit() const {
    character::HitInfo hit;
    hit.damage = damage;
    hit.damageType = type;
    hit.from = group;
    hit.direction = glm::vec3(0, -1, 0);
    hit.pushForce = pushForce;
    // The centre of the strike serves as the hit point, whichever collider was reached.
    hit.hitPoint = GetTransform().Position();
    return hit;
}

void AreaHit::Strike(engine::RoutineRunner& routines) {
    // Kept for OnDisable, which stops the routine through it; it is null until Strike has been
    // called.
    routines_ = &routines;
    routines.Start(StrikeRoutine(), engine::Ref<engine::Object>(this), "AreaHit");
}

engine::Routine AreaHit::StrikeRoutine() {
    co_await engine::WaitSeconds{kWarningSeconds};
    HitAround();
    co_await engine::WaitSeconds{kFadeSeconds};
    engine::GameObject::Destroy(GetGameObject());
}

void AreaHit::OnDisable() {
    if (routines_) routines_->StopAllOf(engine::Ref<engine::Object>(this));
    // The object may already be on its way out, as after the routine's last step; the check keeps
    // Destroy from being asked for twice.
    if (!GetGameObject().IsDestroying()) engine::GameObject::Destroy(GetGameObject());
}

void AreaHit::HitAround() {
    // Once per collider: an entity with several in the sphere accepts only the first.
    for (engine::physics::Collider* c :
         engine::physics::OverlapSphere(GetTransform().Position(), radius, hitMask))
        for (character::IHittable* hittable : character::HittablesInParents(c->GetGameObject())) {
            const character::HitInfo hit = Hit();
            if (hittable->CanTakeHit(hit)) hittable->TakeHit(hit);
        }
}

void AreaHit::Load(const nlohmann::json& fields, engine::LoadContext&) {
    static const engine::FieldTable<AreaHit> table{
        {"damage", &AreaHit::damage}, {"pushForce", &AreaHit::pushForce}, {"radius", &AreaHit::radius}};
    table.Read(fields, *this);
    if (auto it = fields.find("damageType"); it != fields.end()) type = character::DamageTypeFromJson(*it);
    core::ReadLayerMask(fields, "hitMask", hitMask);
}

}  // namespace rumpus::gameplay::weapons
