/*
 * Checks the idle motion components by sampling an object's transform as frames pass and keeping
 * the extremes. The wander tests start the motion, bound how far it strays, then move or turn the
 * object from outside and expect it to settle around the new pose. The bump test follows the scale
 * through enabling, disabling and switching on by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "game/core/helpers/bump.h"
#include "game/core/helpers/wander_around.h"
#include "support/engine_fixture.h"

namespace {

using namespace rumpus::core;

class IdleMotionTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
    }
};

TEST_F(IdleMotionTest, WanderingStaysNearItsPlaceAndFollowsAMoveFromOutside) {
    auto& o = engine::GameObject::Create("Prop");
    auto& wander = o.AddComponent<WanderAround>();
    wander.StartWandering();
    float farthest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        farthest = std::max(farthest, glm::length(o.GetTransform().LocalPosition()));
    }
    EXPECT_GT(farthest, 0.0f) << "it moves";
    // With 0.2 per axis the length is about 0.346, so the limit is about 0.693; the small extra
    // term absorbs float rounding.
    EXPECT_LE(farthest, glm::length(glm::vec3(0.2f)) * 2.0f + 1e-4f)
        << "within twice the amplitude of its start";

    o.GetTransform().SetLocalPosition({10, 0, 0});
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // 0.7 is the same limit rounded up. It is checked from the first frame after the move, so
        // the new centre has to be taken over at once.
        EXPECT_LT(glm::distance(o.GetTransform().LocalPosition(), glm::vec3(10, 0, 0)), 0.7f)
            << "frame " << i;
    }
}

// The angle between two rotations, in degrees.
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle, hence the doubling:
    // 0.7071 gives 45, so 90 degrees. abs treats q and -q as the same rotation, and min keeps
    // rounding from pushing acos above 1, where it returns NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST_F(IdleMotionTest, WanderingTurnsNearItsRotationAndFollowsATurnFromOutside) {
    auto& o = engine::GameObject::Create("Prop");
    auto& wander = o.AddComponent<WanderAround>();
    wander.TranslateAmplitude = glm::vec3(0.0f);
    wander.TimeScale = 1.0f;  // several swings within the test
    wander.StartWandering();
    // Each Euler angle swings at most twice its amplitude away from the start.
    const float bound = 2.0f * glm::length(wander.RotateAmplitude);
    const glm::quat start = o.GetTransform().LocalRotation();
    float farthest = 0.0f, farthestStep = 0.0f;
    glm::quat previous = start;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        const glm::quat now = o.GetTransform().LocalRotation();
        farthest = std::max(farthest, DegreesBetween(now, start));
        // The largest change between neighbouring frames exposes a jump that would still lie
        // within the overall bound.
        farthestStep = std::max(farthestStep, DegreesBetween(now, previous));
        previous = now;
    }
    EXPECT_GT(farthest, 3.0f) << "it turns";
    EXPECT_LE(farthest, bound);
    EXPECT_LT(farthestStep, 2.0f) << "smoothly";

    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    o.GetTransform().SetLocalRotation(turned);
    float fromTurned = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        fromTurned = std::max(fromTurned, DegreesBetween(o.GetTransform().LocalRotation(), turned));
    }
    EXPECT_LE(fromTurned, bound) << "it wanders around the new rotation instead of turning back";
}

TEST_F(IdleMotionTest, BumpPulsesWhileOnAndLeavesScaleExactlyOneWhenDisabled) {
    auto& o = engine::GameObject::Create("Button");
    auto& bump = o.AddComponent<Bump>();
    float biggest = 1.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        biggest = std::max(biggest, o.GetTransform().LocalScale().x);
    }
    EXPECT_GT(biggest, 1.05f);
    EXPECT_LE(biggest, 1.1f + 1e-5f);
    bump.SetEnabled(false);
    // No frame runs in between, so disabling itself has to restore the scale.
    EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(1.0f));
    Frames(10);
    EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(1.0f)) << "no tween left running";

    // Set while the component is still disabled, so the flag is in place when enabling would
    // otherwise start the pulse.
    bump.manualSwitch = true;
    bump.SetEnabled(true);
    Frames(10);
    EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(1.0f)) << "a manual bump waits to be switched on";
    bump.SetPulseEnabled(true);
    Frames(10);
    EXPECT_GT(o.GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
