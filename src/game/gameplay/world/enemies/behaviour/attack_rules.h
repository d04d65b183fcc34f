#pragma once
// The rules about attacks: a weapon ready or done, a clip played out, throws counted.
#include "engine/core/ref.h"
#include "game/gameplay/world/enemies/abilities/enemy_components.h"
#include "game/gameplay/world/enemies/behaviour/state_machine.h"

namespace rumpus::gameplay::world::enemies {

// Fields: "weaponComponent" (object path; the enemy's first weapon when absent).
class WeaponRule : public Rule {
  public:
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    WeaponComponent& Weapon() const { return *weapon_; }
    bool AttackEnded() const;

  private:
    engine::Ref<WeaponComponent> weapon_;
};

// The weapon component can attack now.
class WeaponAttackRule : public WeaponRule {
  public:
    bool IsValid() override { return Weapon().CanAttack(); }
};

// The weapon's last attack is over.
class WeaponAttackEndedRule : public WeaponRule {
  public:
    bool IsValid() override { return AttackEnded(); }
};

// Over, and the character still within reach.
class WeaponAttackEndedIdleRule : public WeaponAttackEndedRule {
  public:
    bool IsValid() override;
};

// The clip playing last on the enemy's base layer has reached its end (false with none).
class AnimationEndRule : public Rule {
  public:
    bool IsValid() override;
};

// Fields: "state" (id, default its own), "throwComponent" (object path), "numberOfThrows" (1).
// Counts the throws since the last entry of `state`.
class MultipleThrowEndRule : public Rule {
  public:
    int numberOfThrows = 1;
    bool IsValid() override { return count_ >= numberOfThrows; }
    void Configure(const nlohmann::json& params, MachineGraph& graph) override;

  protected:
    void OnDestroy() override;

  private:
    engine::Ref<State> state_;
    engine::Ref<ThrowComponent> throw_;
    uint64_t entered_ = 0, thrown_ = 0;
    int count_ = 0;
};

}  // namespace rumpus::gameplay::world::enemies
