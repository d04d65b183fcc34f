#pragma once
// A trigger volume that hits what enters it (the foot of a leg). Every hittable on the entering
// collider's object and its parents gets a fresh hit pushing it horizontally away from the
// trigger; OnHit then lists those that took it. Fields (JSON): "pushForce", "damage",
// "damageType" ("Normal"), "group" ("None").
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/components/collision_listener.h"
#include "game/gameplay/character/hits/hit_info.h"

namespace rumpus::gameplay::character {

class HitTrigger : public engine::Component, public engine::physics::ICollisionListener {
  public:
    float pushForce = 0.0f;
    int32_t damage = 0;
    DamageType damageType = DamageType::Normal;
    EntityGroup group = EntityGroup::None;

    ioc::Signal<const std::vector<IHittable*>&> OnHit;

    // A fresh hit with this trigger's damage, kind, force and side.
    HitInfo Hit() const;
    // The hit for a collider: hit point at the collider's point closest to the trigger, at the
    // trigger's height; direction horizontal from the trigger to that point.
    HitInfo HitFor(const engine::physics::Collider& other) const;

    void OnTriggerEnter(engine::physics::Collider& other) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

// The hittables on an object and its parents, nearest first, active objects only.
std::vector<IHittable*> HittablesInParents(engine::GameObject& object);

}  // namespace rumpus::gameplay::character
