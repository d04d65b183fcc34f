#include "game/gameplay/world/enemies/movement/path_follower.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/core/time.h"
#include "engine/nav/navigation.h"

namespace rumpus::gameplay::world::enemies {
namespace {

constexpr float kReachedSquared = 1.0f;
constexpr engine::nav::NavAreaMask kWalkableArea = 1;

glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

void RequireNonNegative(float value, const char* what) {
    if (!(value >= 0.0f)) throw engine::FieldError(std::string(what) + " must be at least 0");
}

}  // namespace

void PathFollower::Load(const nlohmann::json& fields, engine::LoadContext&) {
    engine::ReadField(fields, "speed", speed_);
    engine::ReadField(fields, "rotationSpeed", rotationSpeed_);
    RequireNonNegative(speed_, "speed");
    RequireNonNegative(rotationSpeed_, "rotationSpeed");
}

void PathFollower::SetSpeed(float speed) {
    RequireNonNegative(speed, "speed");
    speed_ = speed;
}

void PathFollower::SetRotationSpeed(float degreesPerSecond) {
    RequireNonNegative(degreesPerSecond, "rotationSpeed");
    rotationSpeed_ = degreesPerSecond;
}

void PathFollower::Awake() { body_ = GetGameObject().GetComponent<engine::physics::Rigidbody>(); }

glm::vec3 PathFollower::Position() const { return body_ ? body_->Position() : GetTransform().Position(); }

void PathFollower::MoveTo(const glm::vec3& point) {
    const glm::vec3 from = Position();
    if (engine::nav::Navigation::CalculatePath(from, point, kWalkableArea, path_) && !path_.corners.empty())
        points_ = path_.corners;
    else
        points_ = {from, point};
    StopRoutine();
    node_ = 0;
    routine_ = Routines().Start(Follow(), engine::Ref<engine::Object>(this), "PathFollower");
}

engine::Routine PathFollower::Follow() {
    for (;;) {
        if (node_ >= points_.size()) {
            routine_ = {};
            co_return;
        }
        const glm::vec3 p = points_[node_];
        const glm::vec3 toCorner = Flat(p - Position());
        if (glm::dot(toCorner, toCorner) <= kReachedSquared) ++node_;
        Step(engine::SafeNormalize(toCorner), glm::length(toCorner));
        co_await engine::NextFrame{};
    }
}

void PathFollower::Step(const glm::vec3& d, float remaining) {
    const float step = std::min(speed_ * static_cast<float>(engine::Time::DeltaTime()), remaining);
    const glm::vec3 next = Position() + d * step;
    if (body_) {
        body_->SetPosition(next);
        body_->SetVelocity(glm::vec3(0.0f));
    } else {
        GetTransform().SetPosition(next);
    }
    UpdateRotation(d);
}

void PathFollower::UpdateRotation(const glm::vec3& look) {
    const glm::vec3 want = engine::SafeNormalizeHorizontal(look);
    if (want == glm::vec3(0.0f)) return;  // no direction: keep the forward
    const glm::vec3 forward = GetTransform().Forward();
    const float current = std::atan2(forward.x, forward.z);
    float delta = std::atan2(want.x, want.z) - current;
    delta = std::remainder(delta, 2.0f * std::numbers::pi_v<float>);
    const float most =
        rotationSpeed_ * std::numbers::pi_v<float> / 180.0f * static_cast<float>(engine::Time::DeltaTime());
    const float yaw = current + std::clamp(delta, -most, most);
    const glm::quat rotation = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    if (body_)
        body_->SetRotation(rotation);
    else
        GetTransform().SetRotation(rotation);
}

bool PathFollower::IsMoving() const { return routine_ && HasRoutines() && Routines().IsRunning(routine_); }

void PathFollower::StopRoutine() {
    if (IsMoving()) Routines().Stop(routine_);
    routine_ = {};
}

void PathFollower::Stop() {
    if (body_) body_->SetVelocity(glm::vec3(0.0f));
    StopRoutine();
}

void PathFollower::OnDisable() { StopRoutine(); }

}  // namespace rumpus::gameplay::world::enemies
