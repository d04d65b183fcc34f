#pragma once
// Anything with health that can die: the player character and every enemy. After an accepted
// hit the entity is closed to hits for a few physics steps, so one kick passing through several
// colliders of the same body counts once. Fields (JSON): "health" (1), "immune" (damage types).
#include "engine/core/component.h"
#include "game/gameplay/character/hits/hit_info.h"

namespace rumpus::gameplay::character {

class Entity : public engine::Component, public IEntity {
  public:
    // Physics steps after an accepted hit during which further hits are refused.
    static constexpr int kAcceptWindowSteps = 6;

    int32_t health = 1;  // the maximum
    DamageType immune = DamageType::None;

    HitEvent& OnHit() override { return onHit_; }
    HitEvent& OnDeath() override { return onDeath_; }
    bool CanTakeHit(const HitInfo& hit) const override;
    void TakeHit(const HitInfo& hit) override;
    virtual void Die(const HitInfo& hit);
    // Alive again at full health.
    void Reset();

    bool IsDead() const override { return isDead_; }
    int32_t Health() const override { return health_; }
    int32_t MaxHealth() const override { return health; }
    // Sets the maximum and the current health.
    void SetMaxHealth(int32_t value);
    bool IsFullHp() const { return health == health_; }
    EntityGroup Group() const override { return group_; }
    void SetGroup(EntityGroup group) override { group_ = group; }
    int StepsSinceLastHit() const { return stepsSinceLastHit_; }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override { health_ = health; }
    void FixedUpdate() override { ++stepsSinceLastHit_; }

  private:
    HitEvent onHit_;
    HitEvent onDeath_;
    EntityGroup group_ = EntityGroup::None;
    int32_t health_ = 0;
    bool isDead_ = false;
    int stepsSinceLastHit_ = 0;
};

}  // namespace rumpus::gameplay::character
