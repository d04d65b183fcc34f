/*
 * Builds static boxes and sphere bodies in a given world and advances it by a stretch of time, so
 * that a test can set up its scene in a few lines.
 */
#pragma once
// Small builders for physics world tests.
#include "engine/physics/world.h"

namespace physics_test {

using namespace engine::physics;

inline ColliderId StaticBox(PhysicsWorld& w, glm::vec3 center, glm::vec3 half, int layer = 0,
                            bool trigger = false) {
    ColliderDef def;
    def.shape = BoxShape{half};
    def.localPose.position = center;
    def.layer = layer;
    def.isTrigger = trigger;
    // The empty body id attaches the collider to no body, so localPose is its place in the world.
    return w.CreateCollider({}, def);
}

inline BodyId DynamicSphere(PhysicsWorld& w, glm::vec3 center, float radius, int layer = 0,
                            BodyType type = BodyType::Dynamic, ColliderId* collider = nullptr) {
    BodyDef body;
    body.type = type;
    body.pose.position = center;
    BodyId id = w.CreateBody(body);
    ColliderDef def;
    def.shape = SphereShape{radius};
    def.layer = layer;
    ColliderId c = w.CreateCollider(id, def);
    if (collider) *collider = c;
    return id;
}

// Rounding can leave the sum of dt just under seconds; the 1e-9 keeps that from adding a step. A
// remainder costs a whole step: 0.05 s at 0.02 runs three.
inline void StepFor(PhysicsWorld& w, double seconds, double dt = 0.02) {
    for (double t = 0.0; t < seconds - 1e-9; t += dt) w.Step(dt);
}

}  // namespace physics_test
