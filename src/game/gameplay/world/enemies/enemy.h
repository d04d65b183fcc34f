#pragma once
// The enemy's root: it sees the character, answers the queries its behaviour asks, starts the
// behaviour when the level prepares it and ends it at death. Sight is one sphere cast from eye to
// eye, blocked by the layers of "obscureMask"; what was seen last is chased while it hides.
// The character comes from the level view; death is told to the game through EnemyKilled.
// Fields (JSON): "detectionRange" (10), "offset" (eye height, 1.5), "obscureMask" (layer names),
// "components" (object paths of the abilities, in the order they are initialised; every ability
// below the root, in hierarchy order, when absent). The entity, movement, animator and state
// machine are found on the root and below it.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"
#include "game/core/framework/view.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/world/enemies/animation/enemy_animator.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"
#include "game/gameplay/world/enemies/i_enemy_signals.h"
#include "game/gameplay/world/enemies/movement/enemy_movement.h"
#include "ioc/connection.h"

namespace rumpus::gameplay::world {
class ILevelViewProvider;
}

namespace rumpus::gameplay::world::enemies {

class EnemyComponent;

class Enemy : public core::View {
  public:
    float detectionRange = 10.0f;
    float offset = 1.5f;
    engine::physics::LayerMask obscureMask = 0;

    void Inject(ioc::Resolver& r) override;
    // For an enemy outside a context (tools, tests): the level view and the kill signal by hand.
    void SetServices(std::shared_ptr<ILevelViewProvider> levelView, std::shared_ptr<EnemyKilled> killed);
    void SetRoutines(std::shared_ptr<engine::RoutineRunner> routines);
    // The runner of its behaviour's routines; an enemy never injected has none (an error).
    engine::RoutineRunner& Routines() const;

    // The level's character it looks for (nullptr: nobody to see). A target set by hand wins.
    engine::Transform* Target() const;
    void SetTarget(engine::Transform* target) { target_ = target; }
    float AttackRange() const { return attackRange_; }
    void SetAttackRange(float range) { attackRange_ = range; }
    bool IsTargetVisible() const { return visible_; }
    glm::vec3 LastVisiblePosition() const { return lastVisible_; }
    bool IsPointReached() const;

    character::Entity* GetEntity() const { return entity_.Get(); }
    EnemyMovement* Movement() const { return movement_.Get(); }
    StateMachine* Machine() const { return machine_.Get(); }
    EnemyAnimator* Animator() const { return animator_.Get(); }
    const std::vector<EnemyComponent*>& Abilities() const { return abilities_; }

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

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;
    void Update() override { TryDetectPlayer(); }
    void OnDestroy() override;

  private:
    void OnDeath();
    float DistanceSquaredToLastSeen() const;

    engine::Ref<engine::Transform> target_;
    engine::Ref<character::Entity> entity_;
    engine::Ref<EnemyMovement> movement_;
    engine::Ref<StateMachine> machine_;
    engine::Ref<EnemyAnimator> animator_;
    std::vector<EnemyComponent*> abilities_;
    std::shared_ptr<ILevelViewProvider> levelView_;
    std::shared_ptr<EnemyKilled> killed_;
    std::shared_ptr<engine::RoutineRunner> routines_;
    ioc::ScopedConnection deathConnection_;
    float attackRange_ = 0.0f;
    bool visible_ = false;
    bool dead_ = false;
    glm::vec3 lastVisible_{0.0f};
    int deadLayer_ = -1;
};

}  // namespace rumpus::gameplay::world::enemies
