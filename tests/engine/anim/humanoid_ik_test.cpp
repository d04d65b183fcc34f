// Inverse kinematics on the generated humanoid: limbs reach goals, stretch toward unreachable ones,
// the look turns within its clamp, and feet stand on a slope found by a downward ray.
#include "engine/anim/humanoid_ik.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/model/model.h"
#include "engine/model/model_builder.h"
#include "engine/physics/components/physics_queries.h"
#include "engine/physics/components/shape_colliders.h"
#include "engine/physics/physics_system.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine::anim;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class HumanoidIKTest : public testing_support::EngineTest {
  protected:
    // Builds the player and poses it once. The cache is cleared so that the model comes from this
    // test's content and not from an earlier load.
    void SetUp() override {
        EngineTest::SetUp();
        CopyPackagedContent("Models");
        engine::model::Model::ClearCache();
        player = &engine::GameObject::Create("Player");
        // Away from the origin, so a mix-up of local and world positions would show.
        player->GetTransform().SetPosition({2, 0, 3});
        engine::model::BuildModel(*player, *engine::model::Model::Load("Models/Player"));
        animator = &player->AddComponent<Animator>();
        ik = &player->AddComponent<HumanoidIK>();
        // Speed 0 freezes the idle clip, so each step starts from the same animated pose and only
        // the goals move the limbs. The step of 0 s puts the bones in that pose before a test
        // measures them.
        animator->Play(Transition::Of(engine::model::RequireClip("Models/Player#idle"), 0.0f, 0.0f));
        animator->Step(0.0);
    }
    // World position of a bone, which has to exist in the model: the result of the lookup is not
    // checked.
    glm::vec3 At(const char* bone) { return animator->FindBone(bone)->Position(); }

    engine::GameObject* player = nullptr;
    Animator* animator = nullptr;
    HumanoidIK* ik = nullptr;
};

TEST_F(HumanoidIKTest, EveryLimbReachesAReachableGoalWithinAMillimetre) {
    struct Case {
        IKGoal goal;
        const char* end;
        glm::vec3 offset;
    };
    const Case cases[] = {{IKGoal::LeftFoot, "Foot.L", {0.05f, 0.2f, 0.15f}},
                          {IKGoal::RightFoot, "Foot.R", {-0.05f, 0.25f, -0.1f}},
                          {IKGoal::LeftHand, "Hand.L", {0.1f, 0.2f, 0.25f}},
                          {IKGoal::RightHand, "Hand.R", {-0.15f, 0.3f, 0.2f}}};
    for (const auto& c : cases) {
        glm::vec3 goal = At(c.end) + c.offset;
        IKGoal which = c.goal;
        // The listener stays attached after its round, so it captures by value. Earlier goals
        // remain in force, each on a limb of its own.
        ik->AddListener([which, goal](HumanoidIK& h) {
            h.SetGoalPositionWeight(which, 1.0f);
            h.SetGoalPosition(which, goal);
        });
        glm::vec3 animated = At(c.end);
        animator->Step(1.0 / 60.0);
        EXPECT_LT(glm::length(At(c.end) - goal), 1e-3f) << c.end;
        // Shows that the solver did the work: the smallest offset is about 0.25 long, well over
        // this limit.
        EXPECT_GT(glm::length(animated - goal), 0.1f) << "the goal was not where the animation put it";
    }
}

TEST_F(HumanoidIKTest, AnUnreachableGoalLeavesTheLimbStraightTowardItAndFinite) {
    glm::vec3 shoulder = At("UpperArm.R");
    // The longest the arm can get is the upper arm plus the forearm, measured in the animated
    // pose.
    float reach = glm::length(At("LowerArm.R") - shoulder) + glm::length(At("Hand.R") - At("LowerArm.R"));
    // About 5.1 from the shoulder, far outside that reach.
    glm::vec3 far = shoulder + glm::vec3(-3, 1, 4);
    ik->AddListener([far](HumanoidIK& h) {
        h.SetGoalPositionWeight(IKGoal::RightHand, 1.0f);
        h.SetGoalPosition(IKGoal::RightHand, far);
    });
    animator->Step(1.0 / 60.0);
    glm::vec3 hand = At("Hand.R");
    ASSERT_TRUE(Finite(hand) && Finite(At("LowerArm.R")));
    // A straight arm ends at its full reach on the line from the shoulder to the goal.
    glm::vec3 expected = shoulder + glm::normalize(far - shoulder) * reach;
    EXPECT_LT(glm::length(hand - expected), 2e-3f);
}

TEST_F(HumanoidIKTest, TheLookTurnsTheHeadWithinItsClamp) {
    glm::vec3 head = At("Head");
    glm::vec3 forward = animator->FindBone("Head")->Forward();
    struct Case {
        float clamp;
        glm::vec3 target;
        float maxDegrees, minDegrees;
    };
    const Case cases[] = {
        {1.0f, head - forward * 5.0f, 0.01f, 0.0f},       // fully clamped: no turn
        {0.5f, head - forward * 5.0f, 90.5f, 45.0f},      // a target behind: at most 90 degrees
        {0.0f, head + glm::vec3(3, 0, 3), 45.5f, 44.5f},  // free: faces it (45 degrees to the side)
    };
    for (const auto& c : cases) {
        // Listeners of earlier cases stay attached as well. The test relies on the one added last
        // having the final say on the look.
        ik->AddListener([c](HumanoidIK& h) {
            h.SetLookAtWeight(1.0f, 0.0f, 1.0f, 1.0f, c.clamp);
            h.SetLookAtPosition(c.target);
        });
        animator->Step(1.0 / 60.0);
        // Rounding can push the dot product slightly past 1, where acos gives NaN, hence the
        // clamp.
        float turned = glm::degrees(
            std::acos(glm::clamp(glm::dot(animator->FindBone("Head")->Forward(), forward), -1.0f, 1.0f)));
        EXPECT_LE(turned, c.maxDegrees) << "clamp " << c.clamp;
        EXPECT_GE(turned, c.minDegrees) << "clamp " << c.clamp;
    }
}

TEST_F(HumanoidIKTest, AFootStandsOnASlopeFoundByADownwardRay) {
    engine_->Scenes().CreateScene("Slope");
    engine::physics::PhysicsSystem physics(*engine_, engine::physics::WorldDef{glm::vec3(0.0f), 10});
    auto& slope = engine::GameObject::Create("Slope");
    glm::vec3 foot = At("Foot.L");
    slope.GetTransform().SetRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)));
    // The box is 1 thick. Moving its centre half of that down its own up axis puts the tilted top
    // face through a point 0.12 above the foot.
    slope.GetTransform().SetPosition(foot + glm::vec3(0, 0.12f, 0) - slope.GetTransform().Up() * 0.5f);
    slope.AddComponent<engine::physics::BoxCollider>().SetSize({4, 1, 4});
    // Height of the foot bone above the sole, added to the hit point so that the sole and not the
    // bone touches the ground.
    const float bottom = 0.05f;
    glm::vec3 expected{0.0f};
    glm::vec3 normal{0.0f};
    // Capturing by reference works because the listener runs inside the Step below, while these
    // locals still exist.
    ik->AddListener([&](HumanoidIK& h) {
        // What a foot view does: a ray down from above the animated foot onto the ground.
        h.SetGoalPositionWeight(IKGoal::LeftFoot, 1.0f);
        h.SetGoalRotationWeight(IKGoal::LeftFoot, 1.0f);
        glm::vec3 up = h.GoalRotation(IKGoal::LeftFoot) * glm::vec3(0, 1, 0);
        glm::vec3 origin = foot + up * 0.5f;
        // Starting 0.5 above the foot, a ray of 0.7 reaches 0.2 below it, so ground somewhat
        // higher or lower than the foot is found.
        auto hit = engine::physics::Raycast(origin, -up, 0.7f);
        // ASSERT leaves only this lambda; the test itself goes on to the checks after the step.
        ASSERT_TRUE(hit.has_value());
        expected = hit->point + up * bottom;
        normal = hit->normal;
        h.SetGoalPosition(IKGoal::LeftFoot, expected);
        // The shortest turn from the foot's up to the ground normal is applied on top of the
        // animated rotation, which tilts the foot without giving it a new heading.
        h.SetGoalRotation(IKGoal::LeftFoot,
                          glm::rotation(up, hit->normal) * h.GoalRotation(IKGoal::LeftFoot));
    });
    animator->Step(1.0 / 60.0);
    EXPECT_LT(glm::length(At("Foot.L") - expected), 1e-3f);
    EXPECT_GT(expected.y, foot.y + 0.05f) << "the slope lifted the foot";
    // A dot product of 1 means the two directions agree; this tolerance allows less than one
    // degree.
    EXPECT_NEAR(glm::dot(animator->FindBone("Foot.L")->Up(), normal), 1.0f, 1e-4f)
        << "the sole lies on the slope";
}

}  // namespace
