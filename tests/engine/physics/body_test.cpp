/*
 * Drives the physics world directly through body, collider and joint ids: bodies are created,
 * pushed, moved, retyped or destroyed, the world is stepped by hand, and its state is read back.
 * The fixture gives each test a fresh world with a static ground and collects log messages in a
 * list, so refused input can be checked by its warning. Tests that need no gravity or no ground
 * build a second world beside it. Impulse and VelocityChange pushes show in the velocity at once,
 * while Force waits for the next step.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/physics/world.h"
#include "physics_scene.h"

namespace {

using namespace engine::physics;
using namespace physics_test;

struct Captured : engine::ILogSink {
    std::vector<std::string> lines;
    // The message arrives as a view, so it is copied into a string that can still be read after
    // the call. The level is dropped; tests look only at how many messages came.
    void Write(engine::LogLevel, std::string_view m) override { lines.emplace_back(m); }
};

class BodyTest : public ::testing::Test {
  protected:
    // Members are built before this body runs, so log already exists when it is added as a sink,
    // and anything logged from the ground's creation onwards is captured.
    BodyTest() {
        engine::Log::ClearSinks();
        engine::Log::AddSink(log);
        // The half height of 0.5 around y = -0.5 puts the ground's top at y = 0, so a resting
        // shape's centre height equals its own half height.
        ground = StaticBox(world, {0, -0.5f, 0}, {20, 0.5f, 20});
    }
    // The sinks are set through static calls and would otherwise carry over into the next test.
    ~BodyTest() override { engine::Log::ResetToDefault(); }
    std::shared_ptr<Captured> log = std::make_shared<Captured>();
    PhysicsWorld world;
    ColliderId ground;
};

TEST_F(BodyTest, AFallingBoxComesToRestOnTheGround) {
    BodyDef def;
    def.pose.position = {0, 3, 0};
    BodyId box = world.CreateBody(def);
    ColliderDef shape;
    shape.shape = BoxShape{glm::vec3(0.5f)};
    world.CreateCollider(box, shape);
    StepFor(world, 4.0);
    EXPECT_NEAR(world.GetPose(box).position.y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(world.LinearVelocity(box)), 0.05f);
}

TEST_F(BodyTest, StepLengthFollowsTheGivenSeconds) {
    PhysicsWorld free;
    BodyId a = DynamicSphere(free, {0, 100, 0}, 0.5f);
    // Both runs take ten steps, so only the step length differs: 0.2 s here against 0.02 s below.
    // Distance fallen grows with the square of time, hence the ratio of 0.01.
    for (int i = 0; i < 10; ++i) free.Step(0.02);
    float normal = 100.0f - free.GetPose(a).position.y;
    free.SetPose(a, Pose({0, 100, 0}));
    free.SetLinearVelocity(a, {0, 0, 0});
    for (int i = 0; i < 10; ++i) free.Step(0.002);  // slow motion: a tenth of the step
    float slow = 100.0f - free.GetPose(a).position.y;
    EXPECT_NEAR(slow / normal, 0.01f, 0.002f);  // a tenth of the time falls a hundredth as far
    // Zero and negative lengths must leave the world as it is, neither failing nor running
    // backwards.
    free.Step(0.0);
    free.Step(-1.0);
    EXPECT_NEAR(100.0f - free.GetPose(a).position.y, slow, 1e-6f);
}

TEST_F(BodyTest, ForceModes) {
    PhysicsWorld free(WorldDef{glm::vec3(0.0f), 10});
    BodyDef heavy;
    heavy.mass = 4.0f;
    BodyId body = free.CreateBody(heavy);
    free.AddForce(body, {2, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(free.LinearVelocity(body).x, 2.0f, 1e-5f);
    // With a mass of 4, an impulse of 2 adds 2 / 4 = 0.5, taking the speed from 2 to 2.5;
    // VelocityChange above ignored the mass.
    free.AddForce(body, {2, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(free.LinearVelocity(body).x, 2.5f, 1e-5f);
    free.AddForce(body, {40, 0, 0}, ForceMode::Force);  // 10 m/s² for one 0.1 s step
    free.Step(0.1);
    EXPECT_NEAR(free.LinearVelocity(body).x, 3.5f, 1e-4f);
    free.Step(0.1);  // forces last one step
    EXPECT_NEAR(free.LinearVelocity(body).x, 3.5f, 1e-4f);
    // Off-centre pushes also turn the body; a non-finite push is dropped with a warning.
    ColliderDef box;
    free.CreateCollider(body, box);
    // Two steps at 3.5 have carried the body to about x = 0.7, so a push along z at x = 1 still
    // has an arm of about 0.3 and turns the body about y.
    free.AddForceAtPosition(body, {0, 0, 1}, {1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_GT(std::abs(free.AngularVelocity(body).y), 0.1f);
    glm::vec3 before = free.LinearVelocity(body);
    free.AddForce(body, glm::vec3(NAN, 0, 0), ForceMode::Impulse);
    EXPECT_EQ(free.LinearVelocity(body), before);
    EXPECT_FALSE(log->lines.empty());
}

TEST_F(BodyTest, MassMustStayAboveZero) {
    BodyId body = DynamicSphere(world, {0, 5, 0}, 0.5f);
    world.SetMass(body, 0.0f);
    world.SetMass(body, -2.0f);
    world.SetMass(body, NAN);
    EXPECT_EQ(world.Mass(body), 1.0f);
    // Each refused mass logs one warning and keeps the old value, whereas a bad mass at creation
    // throws, since there is no earlier value to keep.
    EXPECT_EQ(log->lines.size(), 3u);
    BodyDef bad;
    bad.mass = 0.0f;
    EXPECT_THROW(world.CreateBody(bad), PhysicsError);
}

TEST_F(BodyTest, RotationLocksAndAngularSpeedCap) {
    PhysicsWorld free(WorldDef{glm::vec3(0.0f), 10});
    BodyId locked = DynamicSphere(free, {0, 0, 0}, 0.5f);
    BodyId capped = DynamicSphere(free, {5, 0, 0}, 0.5f);
    free.SetRotationLocks(locked, {true, false, true});
    // This push gives a turn about both y and z. The lock on z must remove its share exactly,
    // leaving y alone.
    free.AddForceAtPosition(locked, {0, 1, 1}, {1, 0, 0}, ForceMode::VelocityChange);
    glm::vec3 w = free.AngularVelocity(locked);
    EXPECT_EQ(w.x, 0.0f);
    EXPECT_EQ(w.z, 0.0f);
    EXPECT_GT(std::abs(w.y), 0.1f);
    free.SetMaxAngularVelocity(capped, 3.0f);
    // One unit off centre, a velocity change of 50 would spin the body far beyond the cap of 3.
    // The speed is read after a step.
    free.AddForceAtPosition(capped, {0, 0, 50}, {6, 0, 0}, ForceMode::VelocityChange);
    free.Step(0.02);
    EXPECT_NEAR(glm::length(free.AngularVelocity(capped)), 3.0f, 1e-3f);
}

TEST_F(BodyTest, TeleportAndInterpolation) {
    BodyId body = DynamicSphere(world, {0, 10, 0}, 0.5f);
    world.Step(0.02);
    world.Step(0.02);
    // A factor of 0 gives the pose before the last step and 1 the pose after it.
    Pose previous = world.InterpolatedPose(body, 0.0f), current = world.InterpolatedPose(body, 1.0f);
    EXPECT_LT(current.position.y, previous.position.y);
    EXPECT_NEAR(world.InterpolatedPose(body, 0.5f).position.y, (previous.position.y + current.position.y) / 2,
                1e-5f);
    // A teleport jumps: no sweep, and nothing to interpolate from.
    world.SetPose(body, Pose({30, 2, 0}));
    EXPECT_EQ(world.GetPose(body).position, glm::vec3(30, 2, 0));
    EXPECT_EQ(world.InterpolatedPose(body, 0.0f).position, glm::vec3(30, 2, 0));
    // The ground ends at x = 20, so at x = 30 only the teleported sphere can be hit.
    auto hit = world.Raycast({30, 5, 0}, {0, -1, 0}, 10.0f);  // queries see it at once
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, body);
}

TEST_F(BodyTest, KinematicToggle) {
    BodyId body = DynamicSphere(world, {0, 5, 0}, 0.5f, 0, BodyType::Kinematic);
    StepFor(world, 0.5);
    EXPECT_EQ(world.GetPose(body).position.y, 5.0f);
    // The target is reached during the next step, unlike SetPose, which moves the body
    // immediately.
    world.MoveKinematic(body, Pose({1, 5, 0}));
    world.Step(0.02);
    EXPECT_EQ(world.GetPose(body).position, glm::vec3(1, 5, 0));
    world.SetType(body, BodyType::Dynamic);
    StepFor(world, 0.3);
    EXPECT_LT(world.GetPose(body).position.y, 4.8f);
    world.SetType(body, BodyType::Kinematic);
    // Turning kinematic clears the falling speed without waiting for a step; otherwise the body
    // would still report motion while standing still.
    EXPECT_EQ(world.LinearVelocity(body), glm::vec3(0.0f));
    float y = world.GetPose(body).position.y;
    StepFor(world, 0.3);
    EXPECT_EQ(world.GetPose(body).position.y, y);
}

TEST_F(BodyTest, DestroyingABodyTakesItsCollidersAndJoints) {
    ColliderId c;
    BodyId a = DynamicSphere(world, {0, 5, 0}, 0.5f, 0, BodyType::Dynamic, &c);
    BodyId b = DynamicSphere(world, {0, 7, 0}, 0.5f);
    JointId j = world.CreateConeTwistJoint({a, b, {0, 6, 0}, {0, 1, 0}});
    world.DestroyBody(a);
    EXPECT_FALSE(world.IsValid(c));
    EXPECT_FALSE(world.IsValid(j));
    // Only b is counted: the ground is a collider without a body of its own.
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(world.ColliderCount(), 2u);  // ground and b's sphere
    StepFor(world, 0.2);                   // b falls freely, nothing dangles
    EXPECT_LT(world.GetPose(b).position.y, 7.0f);
}

}  // namespace
