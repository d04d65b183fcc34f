#pragma once
// A weapon held by an enemy or by the character's hands. Its attacks run as routines owned by
// the weapon itself, so they end with it: switching its object off stops the attack, and a
// destroyed weapon's routines are gone at once rather than at the frame's end. They run on the
// injected routine runner; a weapon never injected cannot attack.
// Fields (JSON): "weaponType" (WeaponType name), "weaponClass", "attackRange", "timeBetweenAttacks".
#include <memory>

#include "engine/async/routine.h"
#include "game/core/framework/view.h"
#include "game/gameplay/character/hits/hit_info.h"
#include "game/gameplay/character/weapons/weapon_type.h"

namespace rumpus::gameplay::weapons {

using character::EntityGroup;

class Weapon : public core::View {
  public:
    WeaponType type = WeaponType::Pistol;
    WeaponClass weaponClass = WeaponClass::Melee;
    float attackRange = 1.0f;
    float timeBetweenAttacks = 1.0f;

    // Derived weapons that inject more call this first.
    void Inject(ioc::Resolver& r) override;
    void Init(EntityGroup group) { group_ = group; }
    EntityGroup Group() const { return group_; }
    float AttackRange() const { return attackRange; }
    float TimeBetweenAttacks() const { return timeBetweenAttacks; }
    bool AttackEnded() const { return attackEnded_; }

    virtual bool CanAttack() const = 0;
    virtual void Attack() = 0;
    virtual void OnAttackEnd() { attackEnded_ = true; }
    // Ends the attack and every routine the weapon runs.
    virtual void StopAttack();

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void OnDisable() override { StopAttack(); }
    // A routine of this weapon: stopped with the attack and gone with the weapon.
    engine::RoutineHandle Run(engine::Routine routine, const char* origin);
    // The runner the weapon's routines and what it fires run on.
    engine::RoutineRunner& Routines() const;
    void SetAttackEnded(bool ended) { attackEnded_ = ended; }

  private:
    std::shared_ptr<engine::RoutineRunner> routines_;
    EntityGroup group_ = EntityGroup::None;
    bool attackEnded_ = true;
};

}  // namespace rumpus::gameplay::weapons
