#pragma once
// A swung weapon: its collider (with a hit trigger on it) is on only from the swing clip's
// "AttackStart" to its "AttackEnd". The swing itself is its animator's.
// Fields (JSON): Weapon's, "collider" (object path; the weapon's own object when absent).
#include <limits>

#include "engine/core/ref.h"
#include "engine/physics/components/collider_component.h"
#include "game/gameplay/character/weapons/weapon.h"

namespace rumpus::gameplay::weapons {

class MeleeWeapon : public Weapon {
  public:
    bool CanAttack() const override;
    void Attack() override;
    void OnAttackEnd() override;
    // At the swing's "AttackStart".
    void EnableCollider();
    engine::physics::Collider* HitCollider() const { return collider_.Get(); }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void ViewStarted() override;

  private:
    void SetColliderOn(bool on);
    engine::Ref<engine::physics::Collider> collider_;
    double lastAttack_ = -std::numeric_limits<double>::infinity();
};

}  // namespace rumpus::gameplay::weapons
