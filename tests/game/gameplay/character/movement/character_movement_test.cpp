// Walking by physics: the velocity the body reaches step by step, braking, paths over a baked
// mesh, and the model turning after the camera.
#include "game/gameplay/character/movement/character_movement.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "character_fixture.h"
#include "engine/nav/nav_mesh.h"

namespace {

using testing_support::CharacterTest;

// Gives CharacterMovement its orders through Move, MoveTo and Stop, runs frames, and compares the
// body's velocity, position or path with worked values. The world has no gravity and takes one
// physics step per frame, so a number of frames is also a number of steps. The last two tests look
// at a separate model transform instead, which turns after the camera and not with the body.
class MovementTest : public CharacterTest {};

// This is 0.25, so going from rest to the top speed of 10, or braking from it, takes 40 steps.
constexpr float kStep = 15.0f / 60.0f;  // velocity change per step at maxAcceleration 15

struct AccelerationCase {
    const char* name;
    glm::vec3 startVelocity;
    glm::vec3 request;
    int steps;
    glm::vec3 velocity;
};

TEST_F(MovementTest, VelocityApproachesTheRequestAtBoundedAcceleration) {
    // In the second row 60 steps could add 15, so ending at 10 shows the speed limit, and a
    // request of length 5 does not raise it. In the diagonal row both axes gain the full 0.25, so
    // the bound holds for each axis and not for the length of the change. The upward request has
    // no horizontal part, so the body brakes from 2 to 1.75.
    const AccelerationCase cases[] = {
        {"from rest, one step", {0, 0, 0}, {0, 0, 1}, 1, {0, 0, kStep}},
        {"from rest to top speed and no further", {0, 0, 0}, {0, 0, 5}, 60, {0, 0, 10}},
        {"vertical velocity is left alone", {0, 3, 0}, {1, 0, 0}, 1, {kStep, 3, 0}},
        {"turning back brakes first", {0, 0, 10}, {0, 0, -1}, 1, {0, 0, 10 - kStep}},
        {"each axis at most one step", {0, 0, 0}, {1, 0, 1}, 1, {kStep, 0, kStep}},
        {"a request straight up is no request", {0, 0, 2}, {0, 1, 0}, 1, {0, 0, 2 - kStep}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& m = MakeMover();
        Frames(1);
        // Set only after the first frame, since a step without a request would already have braked
        // it by 0.25.
        m.GetComponent<engine::physics::Rigidbody>()->SetVelocity(c.startVelocity);
        // Asked once; the request stays in force over all the steps that follow.
        m.Move(c.request);
        Frames(c.steps);
        const glm::vec3 v = m.Velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-3f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-3f);
        engine::GameObject::Destroy(m.GetGameObject());
        Frames(1);
    }
}

TEST_F(MovementTest, StopBrakesToAStandAndRefusesFurtherMoves) {
    auto& m = MakeMover();
    Frames(1);
    m.Move({0, 0, 1});
    Frames(60);
    ASSERT_NEAR(m.Velocity().z, 10.0f, 1e-3f);
    m.Stop();
    // If this were accepted, the speed would stay at 10 and the check for 9.75 below would fail.
    m.Move({0, 0, 1});
    EXPECT_FALSE(m.CanMove());
    Frames(1);
    EXPECT_NEAR(m.Velocity().z, 10.0f - kStep, 1e-3f);
    // With the one before, these make 40 steps of 0.25, exactly enough to lose 10; the five after
    // them show that braking does not run on into reverse.
    Frames(39);
    EXPECT_NEAR(m.Velocity().z, 0.0f, 1e-3f);
    Frames(5);
    EXPECT_NEAR(m.Velocity().z, 0.0f, 1e-3f);
}

// A floor 10 wide and 30 long with a wall across most of it at z = 10, open only at x > 3.
std::shared_ptr<engine::nav::NavMesh> FloorWithWall() {
    // Boxes are given as centre and half extents: the floor covers x -5 to 5 and z -5 to 25 with
    // its top at y = 0, and the wall x -5 to 3 and z 9.5 to 10.5, leaving a gap 2 wide.
    engine::nav::NavGeometry g;
    g.AddBox({0, -0.1f, 10}, {5, 0.1f, 15});
    g.AddBox({-1, 1, 10}, {4, 1, 0.5f});
    return engine::nav::NavMesh::Bake(g);
}

TEST_F(MovementTest, WalksABakedPathRoundAWallWithItsRootAboveTheMesh) {
    auto mesh = FloorWithWall();
    engine::nav::Navigation::SetActiveMesh(mesh);
    // The root is a capsule's centre, one unit above the mesh that the corners lie on.
    const float meshY = mesh->NearestPoint({0, 0, 0}).value().y;
    auto& m = MakeMover({0, meshY + 1.0f, 0});
    Frames(1);
    m.MoveTo({0, meshY + 1.0f, 20});
    // A straight walk needs no more than its start and end, so a third point means a corner.
    ASSERT_GT(m.Points().size(), 2u) << "the path turns round the wall";
    float xAtWall = 0.0f;
    // The limit of 600 frames, 10 s, keeps a walk that never arrives from hanging the test; the
    // check after the loop then fails.
    for (int frame = 0; frame < 600 && m.IsWalkingPath(); ++frame) {
        Frames(1);
        const glm::vec3 p = m.GetTransform().Position();
        // Keeps the largest x seen while the root is within the wall's thickness in z.
        if (std::abs(p.z - 10.0f) < 0.5f) xAtWall = std::max(xAtWall, p.x);
    }
    EXPECT_FALSE(m.IsWalkingPath());
    EXPECT_TRUE(m.IsPointReached());
    EXPECT_GT(xAtWall, 3.0f) << "it passed the wall through the opening";
    const glm::vec3 end = m.GetTransform().Position();
    EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(0, 20)), 1.5f);
    EXPECT_EQ(m.DesiredMove(), 0.0f);
}

TEST_F(MovementTest, APointWithinOneUnitKeepsTheRunningWalk) {
    auto& m = MakeMover();
    Frames(1);
    m.MoveTo({0, 0, 10});
    ASSERT_TRUE(m.IsWalkingPath());
    ASSERT_EQ(m.Points().back(), glm::vec3(0, 0, 10));
    // About 0.71 from the character, which has not moved yet, so it is within the one unit that is
    // ignored.
    m.MoveTo({0.5f, 0, 0.5f});
    EXPECT_TRUE(m.IsWalkingPath());
    // Speeding up by 0.25 a step covers about 3.4 units in 40 steps, past the 3 checked below but
    // well short of 10.
    Frames(40);
    EXPECT_TRUE(m.IsWalkingPath());
    EXPECT_GT(m.GetTransform().Position().z, 3.0f) << "still walking to the first point";
}

TEST_F(MovementTest, TheModelTakesOnlyTheCameraHeadingAndNeverOvershootsIt) {
    auto& m = MakeMover();
    auto& model = engine::GameObject::Create("Model");
    model.GetTransform().SetParent(&m.GetTransform(), false);
    auto& camera = engine::GameObject::Create("Camera");
    // Pitched 50 degrees down over the character, heading along +x.
    camera.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                                      glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0)));
    m.SetModel(&model.GetTransform());
    m.SetInputSpace(&camera.GetTransform());
    m.SetRotationSpeed(100000.0f);  // a turn far past the heading in one frame
    Frames(2);
    const glm::quat r = model.GetTransform().Rotation();
    const glm::vec3 up = r * glm::vec3(0, 1, 0);
    const glm::vec3 forward = r * glm::vec3(0, 0, 1);
    // A model that also took the camera's 50 degree pitch would have an up.y of about 0.64.
    EXPECT_NEAR(up.y, 1.0f, 1e-4f) << "upright";
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f) << "facing the camera's heading";
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
}

TEST_F(MovementTest, WithoutAnInputSpaceTheModelNeverTurns) {
    auto& m = MakeMover();
    auto& model = engine::GameObject::Create("Model");
    const glm::quat start = glm::angleAxis(0.7f, glm::vec3(0, 1, 0));
    model.GetTransform().SetRotation(start);
    m.SetModel(&model.GetTransform());
    m.SetRotationSpeed(720.0f);
    // Gives the body a direction to walk in, so a model that turned after its movement would be
    // caught too.
    m.Move({1, 0, 0});
    Frames(10);
    const glm::quat r = model.GetTransform().Rotation();
    // The absolute value is needed because a quaternion and its negative are the same rotation. A
    // model reset to no rotation would give about 0.94.
    EXPECT_NEAR(std::abs(glm::dot(r, start)), 1.0f, 1e-5f);
}

}  // namespace
