#pragma once
// Hurts an entity when its physical collider hits something hard enough (a thrown enemy against a
// wall), except things on the "Character" layer. Fields (JSON): "entity" (object path; default:
// the Entity on this object or above), "speedForDamage" (units per second).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/components/collision_listener.h"
#include "game/gameplay/character/hits/entity.h"

namespace rumpus::gameplay::character {

class EntityCollision : public engine::Component, public engine::physics::ICollisionListener {
  public:
    engine::Ref<Entity> entity;
    float speedForDamage = 0.0f;

    // The hit of a collision: 1 damage of kind Collision pushing along the first contact's
    // normal (none without contacts) at the first contact point, else at the entity.
    HitInfo HitFor(const engine::physics::Collision& collision) const;

    void OnCollisionEnter(const engine::physics::Collision& collision) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;

  private:
    int characterLayer_ = -1;
};

}  // namespace rumpus::gameplay::character
