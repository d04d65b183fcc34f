// Sampling a clip's tracks: the three interpolations, outside the keyed range, opposite-sign keys.
#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

#include "engine/anim/anim_test_clips.h"

namespace {

using engine::anim::Interpolation;
using engine::anim::Track;
using testing_support::Yaw;
using testing_support::YawOf;

TEST(AnimationClip, TracksSampleEachInterpolationAndHoldOutsideTheirKeys) {
    Track<glm::vec3> linear{{1.0f, 2.0f}, {{0, 0, 0}, {2, 4, 0}}, Interpolation::Linear};
    Track<glm::vec3> step{{1.0f, 2.0f}, {{0, 0, 0}, {2, 4, 0}}, Interpolation::Step};
    // Cubic: in-tangent, value, out-tangent per key; flat tangents give a smoothstep.
    Track<glm::vec3> cubic{{1.0f, 2.0f},
                           {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {2, 4, 0}, {0, 0, 0}},
                           Interpolation::CubicSpline};
    // A cubic tangent is per second: over a 2 s span it counts twice.
    // Out-tangent 1 at the first key, flat at the second: at the middle 2 x 0.125 x 1 + 2 x 0.5.
    Track<float> sloped{{0.0f, 2.0f}, {0.0f, 0.0f, 1.0f, 0.0f, 2.0f, 0.0f}, Interpolation::CubicSpline};
    struct Case {
        const char* name;
        float time;
        float expected;
        float actual;
    };
    const Case cases[] = {
        {"linear at a quarter", 1.25f, 0.5f, linear.Sample(1.25f).x},
        {"linear before the first key", 0.0f, 0.0f, linear.Sample(0.0f).x},
        {"linear after the last key", 9.0f, 2.0f, linear.Sample(9.0f).x},
        {"step holds the earlier key", 1.99f, 0.0f, step.Sample(1.99f).x},
        {"step at the last key", 2.0f, 2.0f, step.Sample(2.0f).x},
        {"cubic at a quarter", 1.25f, 2.0f * 0.15625f, cubic.Sample(1.25f).x},
        {"cubic at the middle", 1.5f, 1.0f, cubic.Sample(1.5f).x},
        {"cubic after the last key", 3.0f, 2.0f, cubic.Sample(3.0f).x},
        {"cubic tangent scaled by the span", 1.0f, 1.25f, sloped.Sample(1.0f)},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.name;
}

TEST(AnimationClip, RotationKeysOfOppositeSignTakeTheShortWay) {
    // -q is the same rotation as q: from 0 to 90 degrees must pass 45, not 135 or -135.
    Track<glm::quat> track{{0.0f, 1.0f}, {Yaw(0), -Yaw(90)}, Interpolation::Linear};
    EXPECT_NEAR(YawOf(track.Sample(0.5f)), 45.0f, 1e-3f);
    Track<glm::quat> cubic{{0.0f, 1.0f},
                           {glm::quat(0, 0, 0, 0), Yaw(0), glm::quat(0, 0, 0, 0), glm::quat(0, 0, 0, 0),
                            Yaw(90), glm::quat(0, 0, 0, 0)},
                           Interpolation::CubicSpline};
    EXPECT_NEAR(glm::length(cubic.Sample(0.3f)), 1.0f, 1e-5f) << "cubic rotations come out normalised";
}

TEST(AnimationClip, LengthIsTheLatestKeyAndOneKeyLastsZero) {
    auto clip = testing_support::TurnClip("turn", 0, 90, 1.5f);
    clip->events = {{"late", 9.0f}, {"early", 0.2f}};
    clip->Finish();
    EXPECT_FLOAT_EQ(clip->length, 1.5f);
    EXPECT_EQ(clip->events.front().name, "early");
    EXPECT_FLOAT_EQ(clip->events.back().time, 1.5f) << "events past the end move to the end";
    auto single = testing_support::TurnClip("pose", 30, 30);
    single->bones[0].rotation.times = {0.0f};
    single->bones[0].rotation.values = {Yaw(30)};
    single->Finish();
    EXPECT_EQ(single->length, 0.0f);
    EXPECT_NEAR(YawOf(single->bones[0].rotation.Sample(5.0f)), 30.0f, 1e-4f);
}

}  // namespace
