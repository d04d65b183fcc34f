#pragma once
// The gunship's states: firing both guns bent forward, a missile launched once the bend is
// complete (leaving earlier launches nothing), rising to its point, and wandering round it.
#include <optional>

#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "game/gameplay/world/enemies/abilities/enemy_components.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"
#include "game/gameplay/world/enemies/helicopter/helicopter_animator.h"

namespace rumpus::gameplay::world::enemies {

// Fields: "gun1", "gun2" (object paths of WeaponComponents), "animator" (object path; the first
// helicopter animator below the enemy when absent).
class HelicopterFireState : public State {
  public:
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    void DoEnter() override;
    void DoExit() override;
    void Update() override;

  private:
    engine::Ref<WeaponComponent> gun1_, gun2_;
    engine::Ref<HelicopterAnimatorComponent> animator_;
};

// Fields: "throwComponent", "animator", "fx" (object path of a particle system).
class HelicopterMissileState : public State {
  public:
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    void DoEnter() override;
    void DoExit() override;

  private:
    engine::Ref<ThrowComponent> throw_;
    engine::Ref<HelicopterAnimatorComponent> animator_;
    engine::Ref<engine::render::ParticleSystem> fx_;
    bool current_ = false;
};

// The move point is read where it is at the state's first entry: a point carried by the gunship
// itself then stays where the gunship started. Fields: "movePoint" (object path).
class HelicopterMoveUpState : public State {
  public:
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    void DoEnter() override;

  private:
    engine::Ref<engine::Transform> movePoint_;
    std::optional<glm::vec3> point_;
};

// Fields: "movePoint", "moveRadius" (3), "minAngle", "maxAngle" (degrees, 0 and 360).
class HelicopterRandomMoveState : public State {
  public:
    float moveRadius = 3.0f, minAngle = 0.0f, maxAngle = 360.0f;
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    void DoEnter() override;

  private:
    engine::Ref<engine::Transform> movePoint_;
    std::optional<glm::vec3> point_;
};

}  // namespace rumpus::gameplay::world::enemies
