/*
 * Turns move requests into rigid body velocity. A request is stored as a direction and an amount
 * of 0 or 1, and each physics step pulls the horizontal velocity towards it. Path walking sits on
 * top: a routine sends a new request every frame, aimed at the current corner. The runner has to
 * be injected before MoveTo is called.
 */
#include "game/gameplay/character/movement/character_movement.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/math_util.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/nav/navigation.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/character/movement/yaw_follow.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::character {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kReachedSquared = 1.0f;

// Steps towards target without passing it: from 9.9 to 10 with a delta of 0.3 gives 10.
float Approach(float current, float target, float maxDelta) {
    if (current < target) return std::min(current + maxDelta, target);
    return std::max(current - maxDelta, target);
}
}  // namespace

void CharacterMovement::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    if (auto* t = core::ReadObjectField<engine::Transform>(fields, "model", ctx, *this)) model_ = t;
    if (auto* t = core::ReadObjectField<engine::Transform>(fields, "inputSpace", ctx, *this)) inputSpace_ = t;
    engine::ReadField(fields, "maxSpeed", maxSpeed);
    engine::ReadField(fields, "maxAcceleration", maxAcceleration);
    // Starts from the current speed, so a missing field keeps it, and goes through the setter to
    // keep the rate in radians in step.
    float rotation = rotationSpeed_;
    engine::ReadField(fields, "rotationSpeed", rotation);
    SetRotationSpeed(rotation);
}

void CharacterMovement::SetRotationSpeed(float degreesPerSecond) {
    rotationSpeed_ = std::max(0.0f, degreesPerSecond);
    rotationRate_ = rotationSpeed_ * kDegreesToRadians;
}

void CharacterMovement::Inject(ioc::Resolver& r) { routines_ = r.Get<engine::RoutineRunner>(); }

void CharacterMovement::Awake() { body_ = GetComponent<engine::physics::Rigidbody>(); }

glm::vec3 CharacterMovement::Velocity() const {
    auto* body = body_.Get();
    return body ? body->Velocity() : glm::vec3(0.0f);
}

void CharacterMovement::Move(const glm::vec3& direction) {
    if (!canMove_) return;
    glm::vec3 flat = engine::SafeNormalizeHorizontal(direction);
    // The flattened direction has length 1 or 0, so 0.5 tells the two apart whatever the rounding.
    desiredMove_ = glm::length(flat) > 0.5f ? 1.0f : 0.0f;
    lookDirection_ = desiredMove_ > 0.0f ? flat : GetTransform().Forward();
}

// Not tied to canMove_, so the body still brakes after Stop.
void CharacterMovement::FixedUpdate() {
    auto* body = body_.Get();
    if (!body) return;
    glm::vec3 velocity = body->Velocity();
    glm::vec3 target = lookDirection_ * desiredMove_ * maxSpeed;
    // An acceleration of 15 and a step of 0.02 allow a change of 0.3 per step, so reaching 10 from
    // rest takes 34 steps. The limit holds for x and z separately, and y is left to gravity and
    // hits.
    float step = maxAcceleration * static_cast<float>(engine::Time::FixedDeltaTime());
    velocity.x = Approach(velocity.x, target.x, step);
    velocity.z = Approach(velocity.z, target.z, step);
    body->SetVelocity(velocity);
}

void CharacterMovement::Update() {
    if (!canMove_) return;
    auto* model = model_.Get();
    auto* space = inputSpace_.Get();
    if (!model || !space) return;
    model->SetRotation(
        YawToward(model->Rotation(), space->Rotation(), rotationRate_ * float(engine::Time::DeltaTime())));
}

float CharacterMovement::FlatDistanceSquared(const glm::vec3& point) const {
    glm::vec3 d = point - GetTransform().Position();
    return d.x * d.x + d.z * d.z;
}

void CharacterMovement::MoveTo(const glm::vec3& point) {
    const glm::vec3 from = GetTransform().Position();
    // Into the query's own buffer first: a dropped request must not change the walk that goes on.
    std::vector<glm::vec3> points;
    if (engine::nav::Navigation::CalculatePath(from, point, engine::nav::kAllAreas, path_) &&
        !path_.corners.empty()) {
        points = path_.corners;
    } else {
        points = {from, point};
    }
    // Measured to the end of the path found, which may differ from the point asked for.
    if (FlatDistanceSquared(points.back()) <= kReachedSquared) return;
    // The old walk ends before its corner list and index are replaced under it.
    StopRoutine();
    points_ = std::move(points);
    node_ = 0;
    routine_ = routines_->Start(WalkPath(), engine::Ref<engine::Object>(this), "CharacterMovement path");
}

engine::Routine CharacterMovement::WalkPath() {
    for (;;) {
        // Reached one frame after the last corner; the zero request is what makes the body brake.
        if (node_ >= points_.size()) {
            Move(glm::vec3(0.0f));
            routine_ = {};
            co_return;
        }
        const glm::vec3 p = points_[node_];
        // The request below still aims at the corner just reached; the next one is taken on the
        // next frame.
        if (FlatDistanceSquared(p) <= kReachedSquared) ++node_;
        Move(p - GetTransform().Position());
        co_await engine::NextFrame{};
    }
}

bool CharacterMovement::IsWalkingPath() const {
    return routine_ && routines_ && routines_->IsRunning(routine_);
}

void CharacterMovement::StopRoutine() {
    if (IsWalkingPath()) routines_->Stop(routine_);
    routine_ = {};
}

void CharacterMovement::Stop() {
    // Written directly, not through Move, which does nothing when moving is already forbidden.
    desiredMove_ = 0.0f;
    lookDirection_ = GetTransform().Forward();
    canMove_ = false;
    StopRoutine();
}

void CharacterMovement::OnDisable() { StopRoutine(); }

}  // namespace rumpus::gameplay::character
