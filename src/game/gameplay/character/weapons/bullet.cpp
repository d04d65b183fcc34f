/*
 * Carries one bullet through a flight and can be used again for the next. Init must come before
 * Fly, which fixes the direction and starts Flight on the runner; Flight calls Step once a frame
 * until something is hit or the lifetime runs out. Both endings reach Stop, which returns the
 * bullet to its factory. OnDisable clears the flight state too, for a bullet switched off by other
 * means.
 */
#include "game/gameplay/character/weapons/bullet.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/physics/components/collider_component.h"
#include "engine/physics/components/physics_queries.h"
#include "game/core/helpers/layer_mask_field.h"
#include "game/gameplay/character/hits/hit_trigger.h"
#include "game/gameplay/character/weapons/bullet_factory.h"

namespace rumpus::gameplay::weapons {

void Bullet::Init(float speed, int32_t damage, character::EntityGroup group,
                  character::DamageType damageType) {
    speed_ = speed;
    damage_ = damage;
    group_ = group;
    damageType_ = damageType;
}

void Bullet::Fly(const glm::vec3& direction) {
    auto& t = GetTransform();
    glm::vec3 forward = engine::SafeNormalize(direction);
    if (forward == glm::vec3(0.0f)) forward = engine::SafeNormalizeHorizontal(t.Forward());
    if (forward == glm::vec3(0.0f)) forward = glm::vec3(0, 0, 1);
    // Straight up or down the usual up vector is no reference.
    const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // quatLookAt turns the negative z axis towards its argument, so the negated direction makes
    // the positive z axis face the flight.
    t.SetRotation(glm::quatLookAt(-forward, up));
    forward_ = forward;
    // Steps move in the parent's space: a world move would invert the parent's matrix each frame.
    const engine::Transform* parent = t.Parent();
    // The inverse also undoes the parent's scale: under a parent scaled by 2 this vector has
    // length 0.5, so a local step still covers the intended world distance. It holds only while
    // the parent keeps its rotation and scale.
    localForward_ = parent ? glm::inverse(glm::mat3(parent->LocalToWorld())) * forward : forward;
    flying_ = true;
    if (!routines_) {
        engine::Log::Warning("Bullet {} comes from no factory: nothing runs its flight", Name());
        Stop();
        return;
    }
    // A bullet sent off again in mid-flight drops its old routine first; two of them would move it
    // twice a frame.
    routines_->Stop(flight_);
    flight_ = routines_->Start(Flight(), engine::Ref<engine::Object>(this), "Bullet");
}

engine::Routine Bullet::Flight() {
    // The launch frame counts towards the lifetime: at 0.5 seconds a frame and a limit of 3, the
    // bullet makes 5 steps.
    double life = engine::Time::DeltaTime();
    while (life < maxLifeTime) {
        co_await engine::NextFrame{};
        const double dt = engine::Time::DeltaTime();
        if (Step(static_cast<float>(speed_ * dt))) co_return;
        life += dt;
    }
    flight_ = {};  // the routine is ending by itself: nothing for the stop to cancel
    Stop();
}

bool Bullet::Step(float step) {
    auto& t = GetTransform();
    // At speed 20 and a frame of 0.02 seconds the step is 0.4 and the ray 0.8 long. A hit anywhere
    // on the ray ends the flight now, without moving the bullet to it.
    auto hit = engine::physics::Raycast(t.Position(), forward_, 2.0f * step, hitMask);
    if (!hit) {
        t.SetLocalPosition(t.LocalPosition() + localForward_ * step);
        return false;
    }
    engine::GameObject& target = hit->collider->GetGameObject();
    character::HitInfo info = Hit();
    info.hitPoint = hit->point;
    for (character::IHittable* hittable : character::HittablesInParents(target))
        if (hittable->CanTakeHit(info)) hittable->TakeHit(info);
    if (engine::physics::LayerBit(target.Layer()) & fxMask)
        if (auto* factory = factory_.Get()) factory->SpawnFx(hit->point, hit->normal);
    // Step runs inside the flight routine, so the handle is cleared to keep Stop from cancelling
    // the routine it is called from.
    flight_ = {};
    Stop();
    return true;
}

void Bullet::Stop() {
    if (!flying_) return;
    // Cleared before the bullet is handed back, so that a further Stop during the return does
    // nothing.
    flying_ = false;
    if (routines_) routines_->Stop(flight_);
    flight_ = {};
    if (auto* factory = factory_.Get())
        factory->Despawn(*this);
    else
        engine::GameObject::Destroy(GetGameObject());
}

void Bullet::OnDisable() {
    if (flight_ && routines_) routines_->Stop(flight_);
    flight_ = {};
    flying_ = false;
}

character::HitInfo Bullet::Hit() const {
    character::HitInfo hit;
    hit.damage = damage_;
    hit.pushForce = speed_;
    hit.direction = forward_;
    hit.damageType = damageType_;
    hit.from = group_;
    return hit;
}

void Bullet::Load(const nlohmann::json& fields, engine::LoadContext&) {
    engine::ReadField(fields, "maxLifeTime", maxLifeTime);
    core::ReadLayerMask(fields, "hitMask", hitMask);
    core::ReadLayerMask(fields, "fxMask", fxMask);
}

}  // namespace rumpus::gameplay::weapons
