/*
 * Checks the numbers behind tween easing: named eases as functions from 0..1 to a factor, and
 * keyed curves that can stand in for them. Eases are compared with closed-form values at points
 * where a wrong formula shows, then curves are evaluated between, on and outside their keys. The
 * curve cases use Hermite interpolation, with tangents as slopes per unit of time, so a tangent is
 * multiplied by the span between its keys before it is weighted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine::tween {
namespace {

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndRoundTripsItsName) {
    // The casts rely on the enumerators running from 0 without gaps and on InOutBounce being the
    // last; an ease added after it would go untested until this bound moves.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(EnumName(ease));
        EXPECT_NEAR(Evaluate(ease, 0.0), 0.0, 1e-12);
        EXPECT_NEAR(Evaluate(ease, 1.0), 1.0, 1e-12);
        EXPECT_EQ(ParseEnum<Ease>(FindEnumName(ease)), ease);
    }
    EXPECT_FALSE(ParseEnum<Ease>("outquad").has_value());  // names are exact
}

TEST(Ease, MidpointsFollowTheStandardFormulas) {
    struct Case {
        Ease ease;
        double t;
        double expected;
    };
    // For example, InCirc at 0.6 gives 1 - sqrt(1 - 0.36) = 0.2, and InBounce at 0.5 mirrors
    // OutBounce: 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3, 0.3},
        {Ease::InQuad, 0.5, 0.25},
        {Ease::OutQuad, 0.5, 0.75},
        {Ease::InOutQuad, 0.25, 0.125},
        {Ease::InCubic, 0.5, 0.125},
        {Ease::OutCubic, 0.5, 0.875},
        {Ease::InOutCubic, 0.75, 0.9375},
        {Ease::InQuart, 0.5, 0.0625},
        {Ease::OutQuart, 0.5, 0.9375},
        {Ease::OutQuint, 0.5, 0.96875},
        {Ease::OutSine, 0.5, std::sqrt(0.5)},
        {Ease::InOutSine, 0.5, 0.5},
        {Ease::InExpo, 0.5, 0.03125},
        {Ease::InOutExpo, 0.25, 0.015625},
        {Ease::InCirc, 0.6, 0.2},
        {Ease::InBack, 0.5, 0.125 * 2.70158 - 0.25 * 1.70158},  // dips below 0
        {Ease::OutBack, 0.5, 1.0 - (0.125 * 2.70158 - 0.25 * 1.70158)},
        {Ease::OutBounce, 0.5, 0.765625},
        {Ease::InBounce, 0.5, 0.234375},
        {Ease::OutElastic, 0.5, 1.0 + std::pow(2.0, -5.0) * std::sin(4.25 * 2.0 * M_PI / 3.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-9);
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8), 1.0);  // overshoots
    // Unclamped, 2 squared would give 4.
    EXPECT_EQ(Evaluate(Ease::InQuad, 2.0), 1.0);   // time is clamped
}

TEST(AnimationCurve, HermiteBetweenKeysAndClampedOutside) {
    const auto flat = AnimationCurve::EaseInOut(0.0, 0.0, 1.0, 1.0);
    EXPECT_DOUBLE_EQ(flat.Evaluate(0.5), 0.5);
    EXPECT_DOUBLE_EQ(flat.Evaluate(0.25), 0.15625);  // smoothstep
    const auto line = AnimationCurve::Linear(1.0, 2.0, 3.0, 6.0);
    // The slope is (6 - 2) / (3 - 1) = 2, so 1.5 past the first key gives 2 + 3 = 5.
    EXPECT_DOUBLE_EQ(line.Evaluate(2.5), 5.0);
    EXPECT_DOUBLE_EQ(line.Evaluate(-10.0), 2.0);
    EXPECT_DOUBLE_EQ(line.Evaluate(10.0), 6.0);
    EXPECT_DOUBLE_EQ(line.EvaluateNormalized(0.5), 4.0);  // across the keys' time range

    // Three keys out of order, a steep tangent on the middle one.
    AnimationCurve curve({{1.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}, {0.5, 1.0, 4.0, 4.0}});
    ASSERT_EQ(curve.Keys().size(), 3u);
    // The constructor has sorted the keys, which the search for the surrounding pair depends on.
    EXPECT_DOUBLE_EQ(curve.Keys()[1].time, 0.5);
    // s = 0.5 on [0, 0.5]: h01 = 0.5, h11 = -0.125, m1 = 4 * 0.5.
    EXPECT_DOUBLE_EQ(curve.Evaluate(0.25), 0.5 - 0.125 * 2.0);
    curve.AddKey({0.5, 3.0, 0.0, 0.0});  // same time replaces
    EXPECT_EQ(curve.Keys().size(), 3u);
    EXPECT_DOUBLE_EQ(curve.Evaluate(0.5), 3.0);

    // The step tangent holds the left key's value through the span; interpolation would be close
    // to 5 at 0.99.
    AnimationCurve step({{0.0, 1.0, 0.0, AnimationCurve::kStepTangent}, {1.0, 5.0, 0.0, 0.0}});
    EXPECT_DOUBLE_EQ(step.Evaluate(0.99), 1.0);
    EXPECT_DOUBLE_EQ(AnimationCurve().Evaluate(0.3), 0.0);
}

TEST(AnimationCurve, ReadsKeysFromJson) {
    const auto curve = AnimationCurve::FromJson(
        nlohmann::json::parse(R"([{"time":0,"value":0,"outTangent":2},{"time":1,"value":1,"inTangent":0}])"));
    // Both keys leave out the tangent facing away from the span, which has no part in the value
    // between them.
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_DOUBLE_EQ(curve.Keys()[0].outTangent, 2.0);
    // h00 = 0.5, h10 = 0.125 with m0 = 2, h01 = 0.5.
    EXPECT_DOUBLE_EQ(curve.Evaluate(0.5), 0.125 * 2.0 + 0.5);
}

}  // namespace
}  // namespace engine::tween
