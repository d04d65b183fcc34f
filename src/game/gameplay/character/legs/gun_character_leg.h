#pragma once
// The leg that turns into a gun: a tap fires a burst at every target in range, randomAmount shots
// per target with one of them aimed, or a full random burst ahead when none is in range. Bullets
// fly level: their direction never rises or falls.
// Fields (JSON): "startShoot", "shoot" (transitions), "damage", "bulletSpeed", "timeBetweenShots"
// (seconds), "shootRange", "randomAmount", "randomRange", "randomDistance", and the shooting
// leg's fields.
#include <memory>
#include <optional>

#include "engine/anim/transition.h"
#include "game/core/framework/injectable_view.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/character/legs/i_leg_targets.h"
#include "game/gameplay/character/legs/leg_parts.h"
#include "game/gameplay/character/legs/shooting_character_leg.h"
#include "game/gameplay/character/weapons/bullet_factory.h"

namespace rumpus::gameplay::character {

class GunCharacterLeg : public ShootingCharacterLeg {
  public:
    engine::anim::Transition startShoot;
    engine::anim::Transition shoot;
    int32_t damage = 1;
    float bulletSpeed = 20.0f;
    float timeBetweenShots = 0.05f;
    float shootRange = 10.0f;
    int randomAmount = 10;
    float randomRange = 10.0f;
    float randomDistance = 10.0f;

    void Inject(ioc::Resolver& r) override;
    float KickTime() const override { return FullDuration(shoot); }
    float KickDistance() const override { return 1.5f; }
    bool HasTarget() const override;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    engine::Routine KickSequence(ReadyAgain ready) override;

  private:
    // Who each shot of the burst is for, in order: a target, or nobody (a random aim).
    std::vector<engine::Ref<Entity>> PlanBurst() const;
    glm::vec3 RandomAim() const;
    void FireBullet(const glm::vec3& aim);

    std::shared_ptr<ILegTargets> targets_;
    core::LazyInject<weapons::BulletFactory> factory_;
};

}  // namespace rumpus::gameplay::character
