/*
 * Flies an object along a straight line, dealing hits on the way. Throw sets the heading and
 * starts Flight on the given runner; Flight calls Step once a frame until Step reports the end;
 * Stop then destroys the object and leaves the effect. The heading, the distance flown and the
 * routine handle are shared by these methods, and a new Throw resets them in mid-flight. stopped_
 * lets Stop do its work a single time.
 */
#include "game/gameplay/character/hands/throwable.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/core/template_loader.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/physics/components/collider_component.h"
#include "engine/physics/components/physics_queries.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "game/core/helpers/layer_mask_field.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/character/hits/hit_trigger.h"

namespace rumpus::gameplay::hands {

void Throwable::Throw(const glm::vec3& direction, engine::RoutineRunner& routines) {
    auto& t = GetTransform();
    glm::vec3 d = engine::SafeNormalize(direction);
    if (d == glm::vec3(0.0f)) d = engine::SafeNormalizeHorizontal(t.Forward());
    if (d == glm::vec3(0.0f)) d = glm::vec3(0, 0, 1);
    direction_ = d;
    distanceFlown_ = 0.0f;
    // A look rotation needs an up vector that is not parallel to the heading, so within about 2.6
    // degrees of vertical z takes the place of y.
    const glm::vec3 up = std::abs(d.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // glm's right-handed look-at points -z along its argument; negating the heading puts +z, the
    // forward that Hit reports, along the flight.
    t.SetRotation(glm::quatLookAt(-d, up));
    if (auto* model = model_.Get()) {
        // The spin of an earlier throw loops forever, and a second one on top of it would add up.
        engine::tween::Kill(engine::Ref<engine::Object>(model));
        // Each loop adds half a turn to the last: at 720 degrees per second one loop takes 0.25 s.
        // A speed of zero or less leaves the model still.
        if (rotationSpeed > 0.0f)
            engine::tween::RotateLocalEuler(*model, {180.0f, 0.0f, 0.0f}, rotationSpeed)
                .SetSpeedBased()
                .SetRelative()
                .SetLoops(-1, engine::tween::LoopType::Incremental);
    }
    // A second flight beside the old one would move the object twice a frame. The old runner must
    // do the stopping, hence before routines_ is replaced.
    if (routines_) routines_->Stop(flight_);
    routines_ = &routines;
    flight_ = routines.Start(Flight(), engine::Ref<engine::Object>(this), "Throwable");
}

engine::Routine Throwable::Flight() {
    // Without speed it would never cover its distance: over before it starts.
    if (distanceFlown_ >= throwDistance || !(throwSpeed > 0.0f)) {
        // Emptied first, because Stop passes the handle to the runner and this code is running
        // inside that very routine.
        flight_ = {};
        Stop();
        co_return;
    }
    for (;;) {
        co_await engine::NextFrame{};
        // The speed is read anew every frame: 10 units per second at 0.02 s gives a step of 0.2.
        if (Step(throwSpeed * static_cast<float>(engine::Time::DeltaTime()))) co_return;
    }
}

bool Throwable::Step(float step) {
    auto& t = GetTransform();
    const glm::vec3 at = t.Position();
    bool hitSomething = false;
    // The sphere sweeps from one step behind to one step ahead: at z = 5 with a step of 0.2 it
    // covers 4.8 to 5.2.
    for (const auto& hit :
         engine::physics::SphereCastAll(at - direction_ * step, radius, direction_, 2.0f * step, hitMask)) {
        hitSomething = true;
        character::HitInfo info = Hit();
        info.hitPoint = hit.point;
        for (character::IHittable* h : character::HittablesInParents(hit.collider->GetGameObject()))
            if (h->CanTakeHit(info)) h->TakeHit(info);
        if (stopped_) return true;  // a hittable may end the flight (a repel restarts it)
    }
    // A collider with no hittable counts too, so with an empty stopMask a bare wall on hitMask
    // ends the flight. With a stopMask set, hits alone let it fly on.
    bool stop = hitSomething && stopMask == 0;
    if (!stop && stopMask != 0) stop = engine::physics::Raycast(at, direction_, step, stopMask).has_value();
    // A blocked step does not move the object, so the effect appears where the step began, in
    // front of the surface.
    if (!stop) {
        distanceFlown_ += step;
        t.SetPosition(at + direction_ * step);
        // The last step is not shortened: steps of 0.3 with a throwDistance of 1 end at 1.2.
        stop = distanceFlown_ >= throwDistance;
    }
    if (!stop) return false;
    flight_ = {};
    Stop();
    return true;
}

void Throwable::Stop() {
    if (stopped_) return;
    stopped_ = true;
    if (auto* model = model_.Get()) engine::tween::Kill(engine::Ref<engine::Object>(model));
    if (routines_) routines_->Stop(flight_);
    flight_ = {};
    auto& t = GetTransform();
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    engine::GameObject::Destroy(GetGameObject());
    if (fx.empty()) return;
    // A missing or broken effect is logged and dropped; the throw has already ended, and the
    // exception must not escape into the flight's routine.
    try {
        auto& effect = engine::TemplateLoader::Instantiate(fx);
        effect.GetTransform().SetPosition(position);
        effect.GetTransform().SetRotation(rotation);
    } catch (const std::exception& e) {
        engine::Log::Error("Throwable {}: no effect {}: {}", Name(), fx, e.what());
    }
}

character::HitInfo Throwable::Hit() const {
    character::HitInfo hit;
    hit.damage = damage;
    // Follows the current speed, so a repelled projectile pushes in proportion to its new one:
    // speed 10 gives 50, and doubled gives 100.
    hit.pushForce = throwSpeed * 5.0f;
    hit.direction = GetTransform().Forward();
    hit.damageType = damageType;
    return hit;
}

void Throwable::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    static const engine::FieldTable<Throwable> table{
        {"damage", &Throwable::damage},         {"throwDistance", &Throwable::throwDistance},
        {"throwSpeed", &Throwable::throwSpeed}, {"rotationSpeed", &Throwable::rotationSpeed},
        {"radius", &Throwable::radius},         {"fx", &Throwable::fx}};
    table.Read(fields, *this);
    if (auto it = fields.find("damageType"); it != fields.end())
        damageType = character::DamageTypeFromJson(*it);
    core::ReadLayerMask(fields, "hitMask", hitMask);
    core::ReadLayerMask(fields, "stopMask", stopMask);
    model_ = core::ReadObjectField<engine::Transform>(fields, "model", ctx, *this);
}

}  // namespace rumpus::gameplay::hands
