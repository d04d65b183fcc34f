#pragma once
// What an enemy can do besides walking: kick, fight with a weapon, throw. The enemy initialises
// them in its list's order; the kick and the weapon set the attack range and choose the
// animation set (the last one listed wins).
// Fields (JSON): KickComponent "leg", "animator" (object paths), "attackRange"; WeaponComponent
// "weaponCreator", "animator"; ThrowComponent "animator", "thrower". An absent path takes the
// first such component below the ability's own object.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/gameplay/character/hits/hit_info.h"
#include "game/gameplay/character/weapons/weapon.h"
#include "game/gameplay/world/enemies/abilities/enemy_leg.h"
#include "game/gameplay/world/enemies/abilities/thrower.h"
#include "game/gameplay/world/enemies/abilities/weapon_creator.h"
#include "game/gameplay/world/enemies/animation/animator_components.h"
#include "ioc/connection.h"

namespace rumpus::gameplay::world::enemies {

class Enemy;

class EnemyComponent : public engine::Component {
  public:
    virtual void Init(Enemy& enemy) = 0;
    virtual void OnDeath(const character::HitInfo&) {}
};

class KickComponent : public EnemyComponent {
  public:
    float attackRange = 1.5f;
    EnemyLeg* Leg() const { return leg_.Get(); }
    KickAnimatorComponent* Animator() const { return animator_.Get(); }
    void Init(Enemy& enemy) override;
    // A kick cut short by death freezes before its clip ends: the leg would stay live for good.
    void OnDeath(const character::HitInfo& hit) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void OnDestroy() override { death_.Disconnect(); }

  private:
    engine::Ref<EnemyLeg> leg_;
    engine::Ref<KickAnimatorComponent> animator_;
    ioc::ScopedConnection death_;
};

class WeaponComponent : public EnemyComponent {
  public:
    weapons::Weapon* GetWeapon() const { return weapon_.Get(); }
    WeaponAnimatorComponent* Animator() const { return animator_.Get(); }
    // Seen, strictly inside the weapon's range from this component (not the enemy's root), and
    // the weapon ready.
    bool CanAttack() const;
    void Attack();
    void Init(Enemy& enemy) override;
    void OnDeath(const character::HitInfo& hit) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void OnDestroy() override { death_.Disconnect(); }

  private:
    engine::Ref<WeaponCreator> creator_;
    engine::Ref<WeaponAnimatorComponent> animator_;
    engine::Ref<weapons::Weapon> weapon_;
    Enemy* enemy_ = nullptr;
    ioc::ScopedConnection death_;
};

class ThrowComponent : public EnemyComponent {
  public:
    Thrower* GetThrower() const { return thrower_.Get(); }
    void Init(Enemy& enemy) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    engine::Ref<ThrowAnimatorComponent> animator_;
    engine::Ref<Thrower> thrower_;
};

}  // namespace rumpus::gameplay::world::enemies
