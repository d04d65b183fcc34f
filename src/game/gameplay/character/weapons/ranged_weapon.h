#pragma once
// Guns: one unit of ammunition per attack, however many bullets the attack fires. A straight
// weapon fires bulletsPerShot bullets along its forward, delayBetweenShots apart; a fan weapon
// fires a fan of numberOfBullets at each of those steps.
// Fields (JSON): Weapon's, "damage", "ammo" (0: unlimited), "bulletsPerShot", "delayBetweenShots",
// "bulletSpeed", "bulletSpreadAngle" (degrees), "alignAxis", "shootPoint" and "muzzle" (object
// paths); a fan weapon also "numberOfBullets", "maxAngle" (degrees).
#include <limits>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "game/core/framework/injectable_view.h"
#include "game/gameplay/character/weapons/bullet_factory.h"
#include "game/gameplay/character/weapons/weapon.h"

namespace rumpus::gameplay::weapons {

class RangedWeapon : public Weapon {
  public:
    int32_t damage = 1;
    int32_t ammo = 0;
    int32_t bulletsPerShot = 1;
    float delayBetweenShots = 0.1f;
    float bulletSpeed = 20.0f;
    float bulletSpreadAngle = 0.0f;
    bool alignAxis = true;

    void Inject(ioc::Resolver& r) override;

    bool CanAttack() const override;
    void Attack() override;
    bool HasAmmo() const { return ammo == 0 || shots_ < ammo; }
    void Refill(int32_t amount);
    int32_t Shots() const { return shots_; }
    // The flash played with every bullet (the held skin's, for the player's gun).
    void SetMuzzle(engine::render::ParticleSystem* muzzle) { muzzle_ = muzzle; }

    // The direction with the weapon's random spread, flattened when alignAxis; the weapon's own
    // horizontal forward when nothing is left of it.
    virtual glm::vec3 TransformDirection(const glm::vec3& direction) const;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    virtual void FireInternal() { Run(Burst(), "RangedWeapon"); }
    // The directions of one step of the attack.
    virtual std::vector<glm::vec3> StepDirections() const = 0;
    // The burst: a step, then a wait, bulletsPerShot times; the attack ends after the last wait.
    engine::Routine Burst();
    void FireBullet(const glm::vec3& direction);

  private:
    core::LazyInject<BulletFactory> factory_;
    engine::Ref<engine::Transform> shootPoint_;
    engine::Ref<engine::render::ParticleSystem> muzzle_;
    double lastShot_ = -std::numeric_limits<double>::infinity();
    int32_t shots_ = 0;
};

class StraightWeapon : public RangedWeapon {
  protected:
    std::vector<glm::vec3> StepDirections() const override;
};

class FanWeapon : public RangedWeapon {
  public:
    int32_t numberOfBullets = 3;
    float maxAngle = 15.0f;

    // Degrees about the vertical for each bullet of a fan: maxAngle apart, centred for an odd
    // count, one more on the positive side for an even one; fans of 1 and 2 start at 0.
    static std::vector<float> Angles(int32_t count, float maxAngle);

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    std::vector<glm::vec3> StepDirections() const override;
};

}  // namespace rumpus::gameplay::weapons
