/*
 * Flies an enemy in a straight line through the air, one step per frame, until it is near the
 * requested point. MoveTo stores the point and replaces the running routine; each step then turns
 * the body through UpdateRotation, which looks at the enemy's target instead of the flight
 * direction.
 */
#include "game/gameplay/world/enemies/movement/helicopter_movement.h"

#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "game/gameplay/world/enemies/enemy.h"

namespace rumpus::gameplay::world::enemies {
namespace {
// A squared distance: the point counts as reached within about 0.71 units, height included.
constexpr float kWaypointReachedSquared = 0.5f;
}  // namespace

void HelicopterMovement::Awake() {
    SteppedMovement::Awake();
    enemy_ = GetGameObject().GetComponent<Enemy>();
}

bool HelicopterMovement::IsPointReached() const {
    const glm::vec3 d = point_ - Position();
    return glm::dot(d, d) < kWaypointReachedSquared;
}

void HelicopterMovement::MoveTo(const glm::vec3& point) {
    point_ = point;
    StartRoutine(Fly(), "HelicopterMovement");
}

engine::Routine HelicopterMovement::Fly() {
    while (!IsPointReached()) {
        const glm::vec3 toPoint = point_ - Position();
        Step(engine::SafeNormalize(toPoint), glm::length(toPoint), toPoint);
        co_await engine::NextFrame{};
    }
    RoutineEnded();
}

void HelicopterMovement::UpdateRotation(const glm::vec3&) {
    auto* target = enemy_ ? enemy_->Target() : nullptr;
    // Without a target the helicopter keeps its present rotation while it flies on.
    if (!target) return;
    TurnTowards(target->Position() - Position());
}

}  // namespace rumpus::gameplay::world::enemies
