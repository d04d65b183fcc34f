#pragma once
// Joints that hold two bodies together (or one body to the world), enough for ragdolls.
// Anchors and axes are given in world space at creation; bodies joined by a joint do not
// collide with each other unless collideConnected is set.
#include <glm/glm.hpp>

#include "engine/physics/physics_types.h"

namespace engine::physics {

// Rotation about one axis, optionally limited (radians, lower <= upper).
struct HingeJointDef {
    BodyId bodyA;
    BodyId bodyB;  // null: the world
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{0.0f, 0.0f, 1.0f};
    bool enableLimit = false;
    float lowerAngle = 0.0f;
    float upperAngle = 0.0f;
    bool collideConnected = false;
};

// A ball joint whose swing stays in a cone around twistAxis and whose twist about it is limited
// (half-angles in radians). The classic shoulder and hip joint.
struct ConeTwistJointDef {
    BodyId bodyA;
    BodyId bodyB;
    glm::vec3 anchor{0.0f};
    glm::vec3 twistAxis{1.0f, 0.0f, 0.0f};
    float swingSpan1 = 0.785398f;
    float swingSpan2 = 0.785398f;
    float twistSpan = 0.785398f;
    bool collideConnected = false;
};

}  // namespace engine::physics
