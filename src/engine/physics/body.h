#pragma once
// Rigid bodies: what moves. A body carries colliders (collider.h); a collider without a body is
// static scenery. Bodies are created through PhysicsWorld::CreateBody.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/physics/physics_types.h"

namespace engine::physics {

enum class BodyType {
    Dynamic,    // moved by the solver: gravity, contacts, forces
    Kinematic,  // moved only by its owner; pushes dynamic bodies, is never pushed
};

// How AddForce values are read.
enum class ForceMode {
    Force,           // newtons, applied over the next step (scaled by the step)
    Acceleration,    // metres per second squared over the next step, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// Per-axis locks, in world axes.
struct AxisLocks {
    bool x = false;
    bool y = false;
    bool z = false;
    bool Any() const { return x || y || z; }
    bool operator==(const AxisLocks&) const = default;
};

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Pose pose;
    glm::vec3 linearVelocity{0.0f};
    glm::vec3 angularVelocity{0.0f};  // radians per second
    float mass = 1.0f;                // kilograms, > 0
    float linearDamping = 0.0f;       // 0..1 per second
    float angularDamping = 0.05f;
    bool useGravity = true;
    AxisLocks lockRotation;
    AxisLocks lockPosition;
    float maxAngularVelocity = 50.0f;  // radians per second; the speed is capped after every step
    bool canSleep = true;
    uint64_t userData = 0;
};

}  // namespace engine::physics
