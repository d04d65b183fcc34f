#pragma once
// The states that attack or change the look: the kick, the throw, the weapon attack that always
// waits its full delay and fires once before any rule may take the enemy elsewhere, and the
// material change.
#include <memory>

#include "engine/async/routine.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/gameplay/world/enemies/abilities/enemy_components.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"

namespace rumpus::gameplay::world::enemies {

// Fields: "kickComponent" (object path; the enemy's first kick when absent). Leaving it mid-kick
// switches the leg off: the clip's end, which would, may never come.
class KickState : public State {
  public:
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    void DoEnter() override;
    void DoExit() override;
    void Update() override;

  private:
    engine::Ref<KickComponent> kick_;
};

// Fields: "throwComponent" (object path; the enemy's first throw when absent).
class ThrowState : public State {
  public:
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    void DoEnter() override;
    void Update() override;

  private:
    engine::Ref<ThrowComponent> throw_;
};

// Fields: "weaponComponent" (object path), "delayBeforeAttack" (seconds of real time, 0.5).
class WeaponAttackState : public State {
  public:
    float delayBeforeAttack = 0.5f;
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;
    bool HasTransition(State*& next) override;
    bool Blocked() const { return blocked_; }

  protected:
    void DoEnter() override;
    void DoExit() override;
    void Update() override;

  private:
    engine::Routine AttackAfterDelay();
    engine::Ref<WeaponComponent> weapon_;
    engine::RoutineHandle pending_;
    bool blocked_ = false;
};

// Fields: "material" (content path). Puts it on the shown look's renderer.
class ChangeMaterialState : public State {
  public:
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    void DoEnter() override;

  private:
    std::shared_ptr<engine::render::Material> material_;
    engine::Ref<engine::render::Renderer> renderer_;
};

}  // namespace rumpus::gameplay::world::enemies
