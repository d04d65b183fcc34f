/*
 * Swings a box-shaped arm from a fixed pivot and checks that hinge and cone-twist joints hold it.
 * The swing tests build Pendulums, each with its own world, and attach the joint before giving the
 * arm a velocity. They measure after every 0.02 s step, so a brief stretch or overshoot counts
 * too. The last test passes definitions that must throw PhysicsError.
 */
#include <gtest/gtest.h>

#include "engine/physics/world.h"
#include "physics_scene.h"

namespace {

using namespace engine::physics;
using namespace physics_test;

// An arm hanging from a fixed anchor body at (0, 5, 0), pushed sideways, then left to swing.
struct Pendulum {
    PhysicsWorld world;
    BodyId anchor, arm;
    Pendulum() {
        // Kinematic, so the arm's pull cannot move it.
        anchor = DynamicSphere(world, {0, 5, 0}, 0.2f, 0, BodyType::Kinematic);
        BodyDef def;
        def.pose.position = {0, 4, 0};
        arm = world.CreateBody(def);
        ColliderDef box;
        box.shape = BoxShape{{0.1f, 0.5f, 0.1f}};
        world.CreateCollider(arm, box);
    }
    // The pivot is at y = 5.5 and the arm's centre starts at y = 4, so a joint that holds keeps
    // this at 1.5.
    float Distance() const { return glm::length(world.GetPose(arm).position - glm::vec3(0, 5.5f, 0)); }
};

TEST(JointTest, HingeHoldsTheBodiesTogetherAndTurnsOnlyAboutItsAxis) {
    Pendulum p;
    p.world.CreateHingeJoint({p.arm, p.anchor, {0, 5.5f, 0}, {0, 0, 1}});
    p.world.SetLinearVelocity(p.arm, {3, 0, 1});  // the z part fights the hinge
    float maxZ = 0.0f;
    for (int i = 0; i < 150; ++i) {
        p.world.Step(0.02);
        EXPECT_NEAR(p.Distance(), 1.5f, 0.05f);
        maxZ = std::max(maxZ, std::abs(p.world.GetPose(p.arm).position.z));
    }
    EXPECT_LT(maxZ, 0.05f);
    EXPECT_GT(std::abs(p.world.GetPose(p.arm).position.x), 0.01f);  // it did swing
}

TEST(JointTest, HingeLimitAndConeTwistSpanBoundTheSwing) {
    Pendulum hinge;
    hinge.world.CreateHingeJoint({hinge.arm, hinge.anchor, {0, 5.5f, 0}, {0, 0, 1}, true, -0.3f, 0.3f});
    Pendulum cone;
    cone.world.CreateConeTwistJoint({cone.arm, cone.anchor, {0, 5.5f, 0}, {0, -1, 0}, 0.3f, 0.3f, 0.2f});
    for (Pendulum* p : {&hinge, &cone}) {
        p->world.SetLinearVelocity(p->arm, {8, 0, 4});
        float maxAngle = 0.0f;
        for (int i = 0; i < 100; ++i) {
            p->world.Step(0.02);
            glm::vec3 down = glm::normalize(p->world.GetPose(p->arm).position - glm::vec3(0, 5.5f, 0));
            // Hanging straight down gives -down.y = 1 and angle 0; at 0.3 rad it is about 0.955.
            // Rounding can push the value past 1, where acos gives NaN, hence the clamp.
            maxAngle = std::max(maxAngle, std::acos(glm::clamp(-down.y, -1.0f, 1.0f)));
            EXPECT_NEAR(p->Distance(), 1.5f, 0.08f);
        }
        // A joint that locked the arm in place would fail here.
        EXPECT_GT(maxAngle, 0.15f);
        EXPECT_LT(maxAngle, 0.5f);  // the 0.3 rad limit, with the solver's give at 8 m/s
    }
}

TEST(JointTest, BadDefinitionsAreRefused) {
    Pendulum p;
    EXPECT_THROW(p.world.CreateHingeJoint({p.arm, p.arm, {0, 5, 0}, {0, 0, 1}}), PhysicsError);
    EXPECT_THROW(p.world.CreateHingeJoint({p.arm, p.anchor, {0, 5, 0}, {0, 0, 0}}), PhysicsError);
    EXPECT_THROW(p.world.CreateConeTwistJoint({p.arm, BodyId{9, 9, 9}, {0, 5, 0}, {0, 1, 0}}), PhysicsError);
}

}  // namespace
