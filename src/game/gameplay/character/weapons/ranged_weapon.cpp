/*
 * Turns an attack into bullets. Attack spends one shot and starts Burst, which asks the subclass
 * for StepDirections at each step and passes every direction to FireBullet. That applies the
 * spread, takes a bullet from the factory and launches it. The subclasses decide only the
 * directions, so ammunition, timing and spread are the same for straight and fan weapons.
 */
#include "game/gameplay/character/weapons/ranged_weapon.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/core/helpers/object_fields.h"

namespace rumpus::gameplay::weapons {

namespace {
// The height of the vector is kept. A positive angle turns +z towards +x: 90 degrees takes (0, 0,
// 1) to (1, 0, 0).
glm::vec3 TurnAboutVertical(const glm::vec3& v, float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * v;
}
}  // namespace

void RangedWeapon::Inject(ioc::Resolver& r) {
    Weapon::Inject(r);
    factory_ = core::LazyInject<BulletFactory>(r);
}

bool RangedWeapon::CanAttack() const {
    if (!HasAmmo()) return false;
    return lastShot_ + timeBetweenAttacks < engine::Time::GameTime();
}

// Gives back spent shots and leaves ammo as it is: with ammo 6 and 6 shots spent, Refill(2) leaves
// 4 spent and allows two more attacks. More than was spent is lost.
void RangedWeapon::Refill(int32_t amount) { shots_ = std::max(shots_ - amount, 0); }

void RangedWeapon::Attack() {
    ++shots_;
    FireInternal();
    SetAttackEnded(false);
    lastShot_ = engine::Time::GameTime();
}

glm::vec3 RangedWeapon::TransformDirection(const glm::vec3& direction) const {
    const float a = engine::Random::Range(-bulletSpreadAngle, bulletSpreadAngle);
    const float b = engine::Random::Range(-bulletSpreadAngle, bulletSpreadAngle);
    // The right factor applies first: pitch about the world x axis, then yaw about the vertical.
    const glm::quat spread = glm::angleAxis(glm::radians(b), glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(a), glm::vec3(1, 0, 0));
    glm::vec3 d = spread * direction;
    if (alignAxis) d.y = 0.0f;
    // Flattening shortens the vector, so it is brought back to unit length afterwards; Bullet
    // moves by speed times direction.
    d = engine::SafeNormalize(d);
    // Aimed straight up or down: the heading the weapon's top points to when pitched over.
    const engine::Transform& t = GetTransform();
    if (d == glm::vec3(0.0f)) d = engine::SafeNormalizeHorizontal(t.Forward());
    // When the forward is vertical the weapon's up axis is horizontal, so this last choice yields
    // a heading.
    if (d == glm::vec3(0.0f)) d = engine::SafeNormalizeHorizontal(t.Rotation() * glm::vec3(0, 1, 0));
    return d;
}

void RangedWeapon::FireBullet(const glm::vec3& direction) {
    const glm::vec3 d = TransformDirection(direction);
    Bullet& b = factory_.Value().Spawn();
    const engine::Transform* from = shootPoint_.Get();
    b.GetTransform().SetPosition((from ? *from : GetTransform()).Position());
    // Position and Init come before Fly, which starts the flight with whatever the bullet then
    // holds.
    b.Init(bulletSpeed, damage, Group(), character::DamageType::Bullet);
    b.Fly(d);
    if (auto* m = muzzle_.Get()) m->Play();
}

engine::Routine RangedWeapon::Burst() {
    for (int32_t i = 0; i < bulletsPerShot; ++i) {
        // Directions are read at each step, so a burst follows a weapon that turns. With 3 steps
        // and a delay of 0.1, bullets leave at 0, 0.1 and 0.2 seconds and the attack ends at 0.3.
        for (const glm::vec3& d : StepDirections()) FireBullet(d);
        co_await engine::WaitSeconds{delayBetweenShots};
    }
    OnAttackEnd();
}

void RangedWeapon::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Weapon::Load(fields, ctx);
    static const engine::FieldTable<RangedWeapon> table{
        {"damage", &RangedWeapon::damage},
        {"ammo", &RangedWeapon::ammo},
        {"bulletsPerShot", &RangedWeapon::bulletsPerShot},
        {"delayBetweenShots", &RangedWeapon::delayBetweenShots},
        {"bulletSpeed", &RangedWeapon::bulletSpeed},
        {"bulletSpreadAngle", &RangedWeapon::bulletSpreadAngle},
        {"alignAxis", &RangedWeapon::alignAxis}};
    table.Read(fields, *this);
    // At least one step, so that a loaded weapon's attack fires and waits once before it ends.
    bulletsPerShot = std::max(bulletsPerShot, 1);
    shootPoint_ = core::ReadObjectField<engine::Transform>(fields, "shootPoint", ctx, *this);
    muzzle_ = core::ReadObjectField<engine::render::ParticleSystem>(fields, "muzzle", ctx, *this);
}

std::vector<glm::vec3> StraightWeapon::StepDirections() const { return {GetTransform().Forward()}; }

std::vector<float> FanWeapon::Angles(int32_t count, float maxAngle) {
    std::vector<float> out;
    // Integer division: h is the number of bullets on the negative side, 1 for a count of 3 or 4
    // and 2 for 5 or 6.
    const int32_t h = (count - 1) / 2;
    // Fans of one or two have h = 0: they step by maxAngle like the even fans.
    const float step = maxAngle / static_cast<float>(std::max(h, 1));
    // With maxAngle 15, a count of 3 gives -15, 0, 15; a count of 5 gives -15, -7.5, 0, 7.5, 15; a
    // count of 4 gives -15, 0, 15, 30. A count of 0 or less gives no angles.
    for (int32_t i = 0; i < count; ++i) out.push_back(step * static_cast<float>(i - h));
    return out;
}

std::vector<glm::vec3> FanWeapon::StepDirections() const {
    std::vector<glm::vec3> out;
    const glm::vec3 forward = GetTransform().Forward();
    for (float angle : Angles(numberOfBullets, maxAngle)) out.push_back(TurnAboutVertical(forward, angle));
    return out;
}

void FanWeapon::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    RangedWeapon::Load(fields, ctx);
    static const engine::FieldTable<FanWeapon> table{{"numberOfBullets", &FanWeapon::numberOfBullets},
                                                     {"maxAngle", &FanWeapon::maxAngle}};
    table.Read(fields, *this);
}

}  // namespace rumpus::gameplay::weapons
