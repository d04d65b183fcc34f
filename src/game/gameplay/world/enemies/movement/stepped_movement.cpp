/*
 * Shared ground for movements that place the body themselves each frame. A derived routine calls
 * Step, which moves and then turns through the virtual UpdateRotation, so each movement decides
 * where it faces. The position comes from the rigid body when there is one and from the transform
 * otherwise, and writes follow the same choice. One routine handle is kept, and starting a new
 * routine stops the one before.
 */
#include "game/gameplay/world/enemies/movement/stepped_movement.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/core/time.h"

namespace rumpus::gameplay::world::enemies {
namespace {

void RequireNonNegative(float value, const char* what) {
    // Negated so that NaN is refused along with negative values; 0 is allowed and means standing
    // still or not turning.
    if (!(value >= 0.0f)) throw engine::FieldError(std::string(what) + " must be at least 0");
}

}  // namespace

void SteppedMovement::Load(const nlohmann::json& fields, engine::LoadContext&) {
    engine::ReadField(fields, "speed", speed_);
    engine::ReadField(fields, "rotationSpeed", rotationSpeed_);
    RequireNonNegative(speed_, "speed");
    RequireNonNegative(rotationSpeed_, "rotationSpeed");
}

void SteppedMovement::SetSpeed(float speed) {
    RequireNonNegative(speed, "speed");
    speed_ = speed;
}

void SteppedMovement::SetRotationSpeed(float degreesPerSecond) {
    RequireNonNegative(degreesPerSecond, "rotationSpeed");
    rotationSpeed_ = degreesPerSecond;
}

void SteppedMovement::Awake() { body_ = GetGameObject().GetComponent<engine::physics::Rigidbody>(); }

glm::vec3 SteppedMovement::Position() const { return body_ ? body_->Position() : GetTransform().Position(); }

void SteppedMovement::Step(const glm::vec3& d, float remaining, const glm::vec3& face) {
    // Capped by what remains: at speed 3, a frame of 0.5 s would cover 1.5 units, but with 1 unit
    // left the step is 1.
    const float step = std::min(speed_ * static_cast<float>(engine::Time::DeltaTime()), remaining);
    const glm::vec3 next = Position() + d * step;
    if (body_) {
        body_->SetPosition(next);
        // The position is set directly, so any velocity left on the body would add movement of its
        // own.
        body_->SetVelocity(glm::vec3(0.0f));
    } else {
        GetTransform().SetPosition(next);
    }
    UpdateRotation(face);
}

void SteppedMovement::TurnTowards(const glm::vec3& look) {
    const glm::vec3 want = engine::SafeNormalizeHorizontal(look);
    if (want == glm::vec3(0.0f)) return;  // no direction: keep the forward
    const glm::vec3 forward = GetTransform().Forward();
    const float current = std::atan2(forward.x, forward.z);
    float delta = std::atan2(want.x, want.z) - current;
    // Takes the short way round: from 170 to -170 degrees the raw difference is -340, which
    // becomes 20. At 360 degrees per second and a frame of 1/60 s, the turn is then limited to 6.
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

// HasRoutines is asked first because Routines throws without a runner; this lets StopRoutine, and
// so OnDisable, run before one has been handed over.
bool SteppedMovement::IsMoving() const { return routine_ && HasRoutines() && Routines().IsRunning(routine_); }

void SteppedMovement::StartRoutine(engine::Routine routine, const char* origin) {
    StopRoutine();
    routine_ = Routines().Start(std::move(routine), engine::Ref<engine::Object>(this), origin);
}

void SteppedMovement::StopRoutine() {
    if (IsMoving()) Routines().Stop(routine_);
    routine_ = {};
}

}  // namespace rumpus::gameplay::world::enemies
