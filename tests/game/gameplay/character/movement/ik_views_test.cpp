// The hand and look views act on the pass only while they have a target, and let go when reset.
#include "game/gameplay/character/movement/ik_views.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::anim::IKGoal;
using rumpus::gameplay::character::TargetIKAnimancer;

class IKViewsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
    }
};

// One view goes through three states in turn: no target, a live target, then a destroyed one.
// Later checks build on the earlier ones, so the order matters.
TEST_F(IKViewsTest, AHandViewPutsItsGoalOnItsTargetOnlyWhileItHasOne) {
    auto& body = engine::GameObject::Create("Body");
    auto& ik = body.AddComponent<engine::anim::HumanoidIK>();
    auto& hand = body.AddComponent<TargetIKAnimancer>();
    hand.type = IKGoal::LeftHand;
    // A weight other than 0 or 1 shows that the view passes on its own value and not a fixed full
    // weight.
    hand.positionWeight = 0.8f;
    auto& grip = engine::GameObject::Create("Grip");
    grip.GetTransform().SetPosition({0.3f, 1.2f, 0.4f});

    hand.Apply(ik);
    EXPECT_EQ(ik.GoalPositionWeight(IKGoal::LeftHand), 0.0f) << "no target: untouched";

    hand.SetTarget(&grip.GetTransform());
    hand.Apply(ik);
    EXPECT_EQ(ik.GoalPositionWeight(IKGoal::LeftHand), 0.8f);
    EXPECT_EQ(ik.GoalPosition(IKGoal::LeftHand), glm::vec3(0.3f, 1.2f, 0.4f));
    // The other hand's goal must stay untouched, since the view writes only the goal named by its
    // type.
    EXPECT_EQ(ik.GoalPositionWeight(IKGoal::RightHand), 0.0f);

    engine::GameObject::Destroy(grip);
    // A frame passes between the Destroy and the check, and the view is not told to drop its
    // target.
    Frames(1);
    EXPECT_EQ(hand.Target(), nullptr) << "a destroyed target reads as none";
}

}  // namespace
