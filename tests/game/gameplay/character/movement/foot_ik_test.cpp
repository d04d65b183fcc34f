// Feet on the ground: the turn onto the surface, and a foot over a flat floor that must stay as
// the animation put it.
#include "game/gameplay/character/movement/foot_ik.h"

#include <gtest/gtest.h>

#include "character_fixture.h"

namespace {

using engine::anim::IKGoal;
using rumpus::gameplay::character::FootIKAnimancer;
using rumpus::gameplay::character::FromToRotation;

// True when no component is NaN or infinite, which is what normalising a zero-length axis would
// give.
bool Finite(const glm::quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

TEST(FromToRotation, TurnsOneDirectionOntoAnotherAndParallelIsNoTurn) {
    struct Case {
        const char* name;
        glm::vec3 from, to;
    };
    // Opposite directions are the hard row: their cross product is zero, as for parallel ones, yet
    // a half turn is needed. Many axes would do for it, so the loop checks where the vector ends
    // up and not which quaternion was chosen.
    const Case cases[] = {
        {"parallel", {0, 1, 0}, {0, 1, 0}},       {"parallel, different lengths", {0, 2, 0}, {0, 0.5f, 0}},
        {"a quarter turn", {0, 1, 0}, {1, 0, 0}}, {"a slope", {0, 1, 0}, glm::normalize(glm::vec3(0, 1, 1))},
        {"opposite", {0, 1, 0}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::quat q = FromToRotation(c.from, c.to);
        ASSERT_TRUE(Finite(q));
        // Both sides are normalised because a rotation keeps length: (0, 2, 0) can be turned onto
        // the direction of (0, 0.5, 0) but never onto the vector itself.
        const glm::vec3 turned = q * glm::normalize(c.from);
        EXPECT_NEAR(glm::distance(turned, glm::normalize(c.to)), 0.0f, 1e-5f);
    }
    // These two compare exactly with the identity, w first. Parallel vectors must give no turn at
    // all, and a zero vector, which has no direction, must give the same instead of a NaN.
    EXPECT_EQ(FromToRotation({0, 1, 0}, {0, 1, 0}), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(FromToRotation({0, 0, 0}, {0, 1, 0}), glm::quat(1, 0, 0, 0));
}

class FootIKTest : public testing_support::CharacterTest {};

TEST_F(FootIKTest, AFootOverAFlatFloorLandsOnItUnturned) {
    auto& floor = engine::GameObject::Create("Floor");
    // A box 1 high centred at y = -0.5 has its top at y = 0. The foot goal starts at 0.1 and must
    // come down to the offset of 0.05 above that top.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::physics::BoxCollider>().SetSize({10, 1, 10});
    auto& body = engine::GameObject::Create("Body");
    auto& ik = body.AddComponent<engine::anim::HumanoidIK>();
    auto& feet = body.AddComponent<FootIKAnimancer>();
    Frames(1);
    const glm::quat animated = glm::angleAxis(0.4f, glm::vec3(0, 1, 0));  // turned about up only
    ik.SetGoalPosition(IKGoal::LeftFoot, {1, 0.1f, 0});
    ik.SetGoalRotation(IKGoal::LeftFoot, animated);
    feet.PlaceFoot(ik, IKGoal::LeftFoot, 1.0f, 0.05f);
    const glm::quat placed = ik.GoalRotation(IKGoal::LeftFoot);
    ASSERT_TRUE(Finite(placed));
    // q and -q are the same rotation, so the dot product may be 1 or -1; its absolute value
    // accepts both.
    EXPECT_NEAR(std::abs(glm::dot(placed, animated)), 1.0f, 1e-5f);
    EXPECT_NEAR(ik.GoalPosition(IKGoal::LeftFoot).y, 0.05f, 1e-3f);
    EXPECT_EQ(ik.GoalPositionWeight(IKGoal::LeftFoot), 1.0f);
}

// The goal is given a position of its own first, so a write to it would show even though the
// weight is zero.
TEST_F(FootIKTest, AZeroCurveWeightLeavesTheFootAlone) {
    auto& body = engine::GameObject::Create("Body");
    auto& ik = body.AddComponent<engine::anim::HumanoidIK>();
    auto& feet = body.AddComponent<FootIKAnimancer>();
    ik.SetGoalPosition(IKGoal::RightFoot, {0, 3, 0});
    feet.PlaceFoot(ik, IKGoal::RightFoot, 0.0f, 0.05f);
    EXPECT_EQ(ik.GoalPositionWeight(IKGoal::RightFoot), 0.0f);
    EXPECT_EQ(ik.GoalPosition(IKGoal::RightFoot), glm::vec3(0, 3, 0));
}

}  // namespace
