/*
 * Tests walking on its own, with a bare object that has a body and a PathFollower but no enemy or
 * room. A test sets a goal with MoveTo, runs frames and compares the position, the path points and
 * the arrival flag. One test bakes and activates a mesh; the others have none and get a straight
 * path from the current position to the goal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../enemy_fixture.h"
#include "engine/nav/nav_geometry.h"
#include "engine/physics/components/rigidbody.h"

namespace {

using testing_support::EnemyTest;

class PathFollowerTest : public EnemyTest {
  protected:
    // The walker starts no walk of its own. The routine runner is borrowed from the engine through
    // a shared_ptr without an owner.
    PathFollower& MakeWalker(glm::vec3 at, float speed = 2.0f) {
        auto& o = engine::GameObject::Create("Walker");
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::physics::Rigidbody>();
        auto& walker = o.AddComponent<PathFollower>();
        walker.SetSpeed(speed);
        walker.SetRoutines(
            std::shared_ptr<engine::RoutineRunner>(std::shared_ptr<void>(), &engine_->Routines()));
        return walker;
    }
    static glm::vec3 At(const PathFollower& w) { return w.GetTransform().Position(); }
    // Distance on the ground plane; height is ignored because a walker may float above its path.
    static float Flat(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }
};

// A floor 10 wide and 30 long with a wall across most of it at z = 10, open only at x > 3.
std::shared_ptr<engine::nav::NavMesh> FloorWithWall() {
    engine::nav::NavGeometry g;
    // Boxes are given as centre and half extents. The floor covers x from -5 to 5 and z from -5 to
    // 25 with its top at 0; the wall covers x from -5 to 3, leaving the gap.
    g.AddBox({0, -0.1f, 10}, {5, 0.1f, 15});
    g.AddBox({-1, 1, 10}, {4, 1, 0.5f});
    return engine::nav::NavMesh::Bake(g);
}

TEST_F(PathFollowerTest, WalksRoundAWallWithItsRootWellAboveTheCornersAndStopsThere) {
    auto mesh = FloorWithWall();
    engine::nav::Navigation::SetActiveMesh(mesh);
    // The height is taken from the baked mesh and not assumed to be 0, so the walker's offset of 2
    // is exact.
    const float meshY = mesh->NearestPoint({0, 0, 0}).value().y;
    // Two units above the mesh: no corner is ever within 1 unit in three dimensions.
    auto& w = MakeWalker({0, meshY + 2.0f, 0}, 4.0f);
    Frames(1);
    w.MoveTo({0, meshY, 20});
    // A straight path has two points, start and goal; a third means there is a turn.
    ASSERT_GT(w.Points().size(), 2u) << "the path turns round the wall";
    float xAtWall = 0.0f;
    // Steps frame by frame, not with RunUntil, to record the largest x while the walker is within
    // the wall's depth around z = 10.
    for (int frame = 0; frame < 600 && !w.IsPointReached(); ++frame) {
        Frames(1);
        if (std::abs(At(w).z - 10.0f) < 0.5f) xAtWall = std::max(xAtWall, At(w).x);
    }
    ASSERT_TRUE(w.IsPointReached());
    EXPECT_GT(xAtWall, 3.0f) << "through the opening";
    EXPECT_LT(Flat(At(w), {0, 0, 20}), 1.0f);
    // Arrival must last: ten more frames may not shift the walker at all.
    const glm::vec3 end = At(w);
    Frames(10);
    EXPECT_EQ(At(w), end);
    EXPECT_FALSE(w.IsMoving());
}

TEST_F(PathFollowerTest, ALongFrameDoesNotCarryTheWalkerPastItsCorner) {
    auto& w = MakeWalker({0, 0, 0}, 10.0f);
    Frames(1);
    w.MoveTo({0, 0, 3});
    // The time scale is global, so it is set back straight after the one long frame.
    engine::Time::SetTimeScale(20.0);  // one frame of a third of a second of game time: 3.3 units
    Frames(1);
    engine::Time::SetTimeScale(1.0);
    EXPECT_LE(At(w).z, 3.0f + 1e-4f);
    // The lower bound rules out a walker that avoids overshooting by barely moving.
    EXPECT_GT(At(w).z, 2.0f);
}

TEST_F(PathFollowerTest, NearPointsEndWithinTwoStepsAndUnreachableOnesAreHeadedForStraight) {
    auto& w = MakeWalker({0, 0, 0});
    Frames(1);
    // About 0.71 away, already within the one unit that counts as arrival.
    w.MoveTo({0.5f, 0, 0.5f});
    Frames(2);
    EXPECT_TRUE(w.IsPointReached());
    EXPECT_FALSE(w.IsMoving());
    // No mesh at all: the straight pair, walked until within a unit of the point.
    w.MoveTo({0, 0, 6});
    EXPECT_EQ(w.Points(), (std::vector<glm::vec3>{At(w), glm::vec3(0, 0, 6)}));
    ASSERT_TRUE(engine_->RunUntil([&] { return w.IsPointReached(); }, 600));
    EXPECT_LE(Flat(At(w), {0, 0, 6}), 1.0f);
    EXPECT_NEAR(At(w).x, 0.5f, 0.5f) << "a straight line";
}

TEST_F(PathFollowerTest, ASecondRequestReplacesTheWalkInsteadOfAddingToIt) {
    auto& w = MakeWalker({0, 0, 0});
    Frames(1);
    w.MoveTo({0, 0, 10});
    // A third of a second at speed 2 is about 0.67 units, so the first walk is clearly under way.
    Frames(20);
    const float z = At(w).z;
    ASSERT_GT(z, 0.3f);
    // The new goal has the walker's current z, so any further change in z can only come from the
    // old walk.
    w.MoveTo({10, 0, z});
    ASSERT_EQ(w.Points().front(), At(w)) << "from the new path's first corner";
    Frames(30);
    EXPECT_NEAR(At(w).z, z, 1e-4f) << "the first walk still pulls";
    EXPECT_GT(At(w).x, 1.0f);
    w.Stop();
    const glm::vec3 stopped = At(w);
    Frames(5);
    EXPECT_EQ(At(w), stopped);
}

TEST_F(PathFollowerTest, TurnsAtItsRateAndKeepsItsForwardForNoDirection) {
    auto& w = MakeWalker({0, 0, 0});
    w.SetRotationSpeed(90.0f);
    Frames(1);  // a frame of 1/60 s: at most 1.5 degrees
    w.UpdateRotation({1, 0, 0});
    const glm::vec3 f = w.GetTransform().Forward();
    // atan2(x, z) measures the turn from +z towards +x; 90 degrees per second over 1/60 second
    // gives 1.5.
    EXPECT_NEAR(std::atan2(f.x, f.z), glm::radians(1.5f), 1e-4f);
    // Neither vector has a horizontal part, so there is no heading to turn to, and normalizing a
    // zero vector would yield NaN.
    for (const glm::vec3& none : {glm::vec3(0.0f), glm::vec3(0, 3, 0)}) {
        w.UpdateRotation(none);
        EXPECT_EQ(w.GetTransform().Forward(), f);
    }
}

}  // namespace
