#pragma once
// The enemy's root: it sees the character, answers the queries its behaviour asks, starts the
// behaviour when the level prepares it and ends it at death. Sight is one sphere cast from eye to
// eye, blocked by the layers of "obscureMask"; what was seen last is chased while it hides.
// Fields (JSON): "detectionRange" (10), "offset" (eye height, 1.5), "obscureMask" (layer names).
// The entity, movement and state machine are found on the root and below it.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"
#include "game/gameplay/world/enemies/movement/enemy_movement.h"
#include "ioc/connection.h"

namespace rumpus::gameplay::world::enemies {

class Enemy : public engine::Component {
  public:
    float detectionRange = 10.0f;
    float offset = 1.5f;
    engine::physics::LayerMask obscureMask = 0;

    // The character it looks for (nullptr: nobody to see).
    engine::Transform* Target() const { return target_.Get(); }
    void SetTarget(engine::Transform* target) { target_ = target; }
    float AttackRange() const { return attackRange_; }
    void SetAttackRange(float range) { attackRange_ = range; }
    bool IsTargetVisible() const { return visible_; }
    glm::vec3 LastVisiblePosition() const { return lastVisible_; }
    bool IsPointReached() const;

    character::Entity* GetEntity() const { return entity_.Get(); }
    EnemyMovement* Movement() const { return movement_.Get(); }
    StateMachine* Machine() const { return machine_.Get(); }

    // Called once by the level when it prepares its enemies: the behaviour starts.
    void Init();
    bool ShouldMove() const;
    bool IsTargetWithinAttackRange() const;
    void MoveToLastVisiblePosition();
    void MoveTo(const glm::vec3& point);
    void Stop();
    void UpdateRotation();
    // One look for the character; run every frame while enabled.
    void TryDetectPlayer();
    // Puts the object and every descendant on the dead layer.
    void ChangeLayer(engine::Transform& root) const;
    bool IsDead() const { return dead_; }

    // Raised once, at death.
    engine::Event<>& OnKilled() { return killed_; }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;
    void Update() override { TryDetectPlayer(); }
    void OnDestroy() override { deathConnection_.Disconnect(); }

  private:
    void OnDeath();
    float DistanceSquaredToLastSeen() const;

    engine::Ref<engine::Transform> target_;
    engine::Ref<character::Entity> entity_;
    engine::Ref<EnemyMovement> movement_;
    engine::Ref<StateMachine> machine_;
    ioc::ScopedConnection deathConnection_;
    engine::Event<> killed_;
    float attackRange_ = 0.0f;
    bool visible_ = false;
    bool dead_ = false;
    glm::vec3 lastVisible_{0.0f};
    int deadLayer_ = -1;
};

}  // namespace rumpus::gameplay::world::enemies
