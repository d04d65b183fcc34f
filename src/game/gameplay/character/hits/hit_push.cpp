/*
 * Checks the body, its mass and the numbers of the hit before handing the physics engine a
 * velocity change.
 */
#include "game/gameplay/character/hits/hit_push.h"

#include <cmath>

#include "engine/core/math_util.h"
#include "engine/log/log.h"

namespace rumpus::gameplay::character {

bool PushBody(engine::physics::Rigidbody* body, const HitInfo& hit, std::string_view who) {
    if (!body) {
        engine::Log::Warning("No rigid body to push on '{}': the hit gives no push", who);
        return false;
    }
    const float mass = body->Mass();
    // Written as a negated comparison so that NaN is caught too; infinity needs the second test.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        engine::Log::Warning("Rigid body of '{}' has mass {}: the hit gives no push", who, mass);
        return false;
    }
    if (!engine::IsFinite(hit.hitPoint)) {
        engine::Log::Warning("Hit on '{}' has no finite hit point: the hit gives no push", who);
        return false;
    }
    const glm::vec3 direction = engine::SafeNormalize(hit.direction);
    if (direction == glm::vec3(0.0f) || !(std::isfinite(hit.pushForce)) || hit.pushForce == 0.0f)
        return false;
    // The division makes heavy bodies move less: a pushForce of 10 changes the velocity by 5 at
    // mass 2, but only by 2 at mass 5.
    body->AddForceAtPosition(direction * (hit.pushForce / mass), hit.hitPoint,
                             engine::physics::ForceMode::VelocityChange);
    return true;
}

}  // namespace rumpus::gameplay::character
