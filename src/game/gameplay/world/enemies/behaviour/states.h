#pragma once
// The general states: standing, chasing the last seen position, wandering the room, jumping to
// the room's far side, and the hit reaction.
#include <glm/glm.hpp>
#include <optional>

#include "engine/anim/transition.h"
#include "engine/async/routine.h"
#include "engine/tween/tween.h"
#include "game/gameplay/character/hits/hit_info.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"

namespace engine::physics {
class BoxCollider;
}

namespace rumpus::gameplay::world::enemies {

// Stands; faces the character while it is seen.
class IdleState : public State {
  protected:
    void DoEnter() override;
    void Update() override;
};

// Fields: "timeBetweenPositionUpdates" (seconds of game time, 0.5).
class MoveState : public State {
  public:
    float timeBetweenPositionUpdates = 0.5f;
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    void DoEnter() override;
    void DoExit() override;

  private:
    engine::Routine Refresh();
    engine::RoutineHandle routine_;
};

// Fields: "speedMultiplier" (not 0, default 1). Walks to a random point of the room box at the
// scaled speed; leaving restores the speed it found.
class RandomMoveState : public State {
  public:
    float speedMultiplier = 1.0f;
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    void DoEnter() override;
    void DoExit() override;

  private:
    engine::physics::BoxCollider* box_ = nullptr;
    float savedSpeed_ = 0.0f;
    bool scaled_ = false;
};

// Fields: "jumpHeight" (1), "numberOfPoints" (at least 1), "duration" (seconds, 0.8), "jump" (a
// clip whose length, when given, sets the duration). Jumps to the farthest from the character of
// that many random room points.
class JumpState : public State {
  public:
    float jumpHeight = 1.0f;
    int numberOfPoints = 1;
    float duration = 0.8f;
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;
    bool IsJumping() const { return jump_.IsActive(); }

  protected:
    void DoEnter() override;
    void DoExit() override;

  private:
    glm::vec3 ChooseJumpPoint();
    engine::physics::BoxCollider* box_ = nullptr;
    engine::tween::Tween jump_;
    std::optional<engine::anim::Transition> jumpClip_;
};

// Immune to every damage type while current; leaving gives back the authored immunity.
// Fields: "damage" (the hit reaction's clip).
class DamagedState : public State {
  public:
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    void DoEnter() override;
    void DoExit() override;

  private:
    std::optional<engine::anim::Transition> damage_;
    character::DamageType saved_ = character::DamageType::None;
    bool entered_ = false;
};

}  // namespace rumpus::gameplay::world::enemies
