#pragma once
// Colliders: shapes placed on a body (or on nothing: static scenery). A trigger collider senses
// what overlaps it without touching it. Created through PhysicsWorld::CreateCollider.
#include <cstdint>

#include "engine/physics/layers.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/shape.h"

namespace engine::physics {

struct ColliderDef {
    Shape shape = BoxShape{};
    // Placement relative to the body (or to the world for a collider without a body).
    Pose localPose;
    int layer = kDefaultLayer;
    bool isTrigger = false;
    bool enabled = true;
    float friction = 0.6f;
    float restitution = 0.0f;
    uint64_t userData = 0;
};

}  // namespace engine::physics
