/*
 * Deals one hit to everything hittable above a collider that enters the trigger. HitFor adds the
 * geometry to the fixed values from Hit, HittablesInParents gathers the receivers, and
 * OnTriggerEnter offers the same hit to each in turn. Those that accepted are then reported
 * through the OnHit signal.
 */
#include "game/gameplay/character/hits/hit_trigger.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/core/template_loader.h"
#include "engine/physics/components/collider_component.h"

namespace rumpus::gameplay::character {

std::vector<IHittable*> HittablesInParents(engine::GameObject& object) {
    std::vector<IHittable*> out;
    for (engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        engine::GameObject& o = t->GetGameObject();
        // Skips only this object; the climb goes on, since an active parent can have an inactive
        // child.
        if (!o.ActiveInHierarchy()) continue;
        for (IHittable* h : o.GetComponents<IHittable>()) out.push_back(h);
    }
    return out;
}

HitInfo HitTrigger::Hit() const {
    HitInfo hit;
    hit.damage = damage;
    hit.damageType = damageType;
    hit.pushForce = pushForce;
    hit.from = group;
    return hit;
}

HitInfo HitTrigger::HitFor(const engine::physics::Collider& other) const {
    const glm::vec3 origin = GetTransform().Position();
    // World space; the trigger's own position when the collider is not in the physics world.
    const glm::vec3 closest = other.ClosestPoint(origin);
    HitInfo hit = Hit();
    // For a trigger at (0, 1, 0) and a closest point of (2, 0, 0), the hit point is (2, 1, 0) and
    // the direction (1, 0, 0).
    hit.hitPoint = glm::vec3(closest.x, origin.y, closest.z);
    // Zero when the trigger's centre is inside the collider or straight above or below it.
    hit.direction = engine::SafeNormalizeHorizontal(closest - origin);
    return hit;
}

void HitTrigger::OnTriggerEnter(engine::physics::Collider& other) {
    std::vector<IHittable*> taken;
    const HitInfo hit = HitFor(other);
    for (IHittable* hittable : HittablesInParents(other.GetGameObject())) {
        // Asked beforehand because TakeHit returns nothing and may refuse silently. Asking
        // afterwards would fail too, as an Entity that has just taken a hit refuses the next.
        if (!hittable->CanTakeHit(hit)) continue;
        hittable->TakeHit(hit);
        taken.push_back(hittable);
    }
    // Raised even when nobody took the hit, so listeners must cope with an empty list.
    OnHit.Dispatch(taken);
}

void HitTrigger::Load(const nlohmann::json& fields, engine::LoadContext&) {
    static const engine::FieldTable<HitTrigger> table{{"pushForce", &HitTrigger::pushForce},
                                                      {"damage", &HitTrigger::damage}};
    table.Read(fields, *this);
    if (auto it = fields.find("damageType"); it != fields.end()) damageType = DamageTypeFromJson(*it);
    if (auto it = fields.find("group"); it != fields.end()) group = EntityGroupFromJson(*it);
}

}  // namespace rumpus::gameplay::character
