#pragma once
// What the world reports after a step: trigger overlaps and collisions that began, went on or
// ended. Each list comes ordered: ended pairs first, then new pairs, then continuing pairs.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine::physics {

enum class ContactPhase { Enter, Stay, Exit };

// Trigger `trigger` overlaps (or stopped overlapping) the collider `other`.
struct TriggerEvent {
    ContactPhase phase = ContactPhase::Enter;
    ColliderId trigger;
    ColliderId other;
};

struct ContactPoint {
    glm::vec3 point{0.0f};    // on collider b's surface
    glm::vec3 normal{0.0f};   // from b towards a
    float separation = 0.0f;  // negative when penetrating
};

// Colliders a and b (of different bodies, at least one dynamic) touch.
struct CollisionEvent {
    ContactPhase phase = ContactPhase::Enter;
    ColliderId a;
    ColliderId b;
    // Velocity of a relative to b at the first contact point, taken before the step's solver ran.
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> points;  // empty on exit, and possibly on stay
    std::optional<glm::vec3> Normal() const {
        if (points.empty()) return std::nullopt;
        return points.front().normal;
    }
};

}  // namespace engine::physics
