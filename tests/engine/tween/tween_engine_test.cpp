/*
 * Runs tweens through a real engine, whose frames advance the current TweenManager, instead of
 * calling Advance by hand. Tests create tweens on transforms or plain values, run a number of
 * frames at 60 a second and compare the result with the fraction of the duration that has passed.
 * They also cover what ends a tween from outside: the destruction of its object or of the engine.
 * Where a callback or an end is awaited, the frame counts stay clear of the exact boundary, so
 * accumulated rounding cannot decide the outcome.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/log/log_sinks.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "tween_test_support.h"

namespace engine::tween {
namespace {

using testing::Probe;

// The log capture is declared before the engine, so it is in place while the engine starts and
// still there while it shuts down. The engine sits behind a pointer because one test destroys and
// replaces it midway.
class TweensInEngine : public ::testing::Test {
  protected:
    ScopedLogCapture log_;
    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();  // 60 simulated frames a second
};

TEST_F(TweensInEngine, GameTimeStretchesUnderTimeScaleUnscaledDoesNot) {
    Probe game, real;
    int gameCalls = 0, realCalls = 0;
    game.To(TweenManager::Current(), 1.0f, 1.0);
    real.To(TweenManager::Current(), 1.0f, 1.0).SetUpdate(true);
    DelayedCall(0.5, [&] { ++gameCalls; });
    DelayedCall(
        0.5, [&] { ++realCalls; }, true);
    // At half scale a frame adds 1/120 s of game time and 1/60 s of real time. The real 0.5 s call
    // is thus due around frame 30, checked at 29 and 31, and the game one around frame 60, checked
    // at 58 and 62.
    Time::SetTimeScale(0.5);
    engine_->Run(29);
    EXPECT_NEAR(game.value, 29.0f / 120.0f, 1e-4);
    EXPECT_NEAR(real.value, 29.0f / 60.0f, 1e-4);
    EXPECT_EQ(realCalls, 0);
    engine_->Run(2);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(gameCalls, 0);
    engine_->Run(27);  // 58 frames
    EXPECT_EQ(gameCalls, 0);
    engine_->Run(4);
    EXPECT_EQ(gameCalls, 1);
    EXPECT_FLOAT_EQ(real.value, 1.0f);
    EXPECT_NEAR(game.value, 62.0f / 120.0f, 1e-4);
}

TEST_F(TweensInEngine, TransformTweensDieWithTheirObject) {
    GameObject& object = GameObject::Create("Mover");
    Transform& t = object.GetTransform();
    int kills = 0;
    // No target is set here: Move ties the tween to the transform by itself, which is why
    // IsTweening(&t) finds it below.
    Tween move = Move(t, {6.0f, 0.0f, 0.0f}, 1.0).SetEase(Ease::Linear).OnKill([&] { ++kills; });
    engine_->Run(30);
    EXPECT_NEAR(t.Position().x, 3.0f, 1e-3);
    EXPECT_TRUE(IsTweening(&t));
    GameObject::Destroy(object);
    engine_->Run(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(log_->Count(LogLevel::Error), 0);
}

TEST_F(TweensInEngine, TransformChannels) {
    Transform& t = GameObject::Create("Shaped").GetTransform();
    t.SetLocalScale(glm::vec3(1.0f));
    // A pulse back and forth without end, as a looping scale bump.
    Tween pulse = Scale(t, 1.5f, 0.5).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // A spin that adds up: 180 degrees about x per loop.
    Transform& spinner = GameObject::Create("Spinner").GetTransform();
    // Incremental loops carry the end of one loop into the next, so 1.5 loops reach 180 + 90 = 270
    // degrees; restarting loops would show 90.
    Tween spin = RotateLocalEuler(spinner, {180.0f, 0.0f, 0.0f}, 1.0)
                     .SetRelative()
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental);
    Transform& lifted = GameObject::Create("Lift").GetTransform();
    lifted.SetLocalPosition({1.0f, 2.0f, 3.0f});
    MoveLocalAxis(lifted, Axis::Y, -28.0f, 0.5).SetRelative();
    Transform& turned = GameObject::Create("Turned").GetTransform();
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    Rotate(turned, quarter, 0.5);
    engine_->Run(45);  // 0.75 s
    // The pulse takes 0.5 s each way, so at 0.75 s it is half way back from 1.5 to 1.
    EXPECT_NEAR(t.LocalScale().x, 1.25f, 1e-3);
    EXPECT_NEAR(t.LocalScale().z, 1.25f, 1e-3);
    EXPECT_TRUE(pulse.IsPlaying());
    // Relative means an offset from the start: 2 - 28 = -26 on y, with x and z left as they were.
    // The tween is over, so the match is exact.
    EXPECT_EQ(lifted.LocalPosition(), glm::vec3(1.0f, -26.0f, 3.0f));
    EXPECT_TRUE(ApproximatelyEqual(turned.Rotation(), quarter, 0.01f));
    EXPECT_EQ(spin.CompletedLoops(), 0);
    engine_->Run(45);  // 1.5 s: 270 degrees
    EXPECT_EQ(spin.CompletedLoops(), 1);
    EXPECT_TRUE(ApproximatelyEqual(spinner.LocalRotation(),
                                   glm::angleAxis(glm::radians(270.0f), glm::vec3(1, 0, 0)), 0.1f));
}

TEST_F(TweensInEngine, PunchAndJumpReturnToTheirPaths) {
    Transform& hint = GameObject::Create("Hint").GetTransform();
    Tween punch = PunchScale(hint, glm::vec3(1.0f), 0.2, 2, 0.5f);
    engine_->Run(3);  // 0.05 s: a quarter of the way, swinging out
    EXPECT_GT(hint.LocalScale().x, 1.2f);
    engine_->Run(6);  // 0.15 s: swinging back past the start, by half as much
    EXPECT_LT(hint.LocalScale().x, 1.0f);
    EXPECT_GT(hint.LocalScale().x, 0.8f);
    engine_->Run(4);
    EXPECT_FALSE(punch.IsActive());
    // The swing must end exactly on the starting scale, or repeated punches would let it drift.
    EXPECT_EQ(hint.LocalScale(), glm::vec3(1.0f));

    Transform& jumper = GameObject::Create("Jumper").GetTransform();
    Jump(jumper, {4.0f, 0.0f, 0.0f}, 2.0f, 1.0);
    engine_->Run(30);
    // Half way through the jump, x has covered half the distance and y is at the peak of the arc.
    EXPECT_NEAR(jumper.Position().x, 2.0f, 1e-3);
    EXPECT_NEAR(jumper.Position().y, 2.0f, 1e-3);
    engine_->Run(31);
    EXPECT_EQ(jumper.Position(), glm::vec3(4.0f, 0.0f, 0.0f));

    // Retargeting a transform tween does not unhook it from its transform's life.
    GameObject& mover = GameObject::Create("Mover");
    // This object lives until the test ends, so only the destruction of the mover can end the
    // tween.
    Object other;
    Tween move = Move(mover.GetTransform(), glm::vec3(1.0f), 1.0).SetTarget(&other);
    GameObject::Destroy(mover);
    engine_->Run(2);
    EXPECT_FALSE(move.IsActive());
}

// The smallest thing Fade can drive: it reads the start through Alpha and writes through SetAlpha,
// with no game object involved.
struct Overlay : IFadeable {
    float alpha = 1.0f;
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

TEST_F(TweensInEngine, FadesAndEachEngineHasItsOwnManager) {
    Overlay overlay;
    Tween fade = Fade(overlay, 0.0f, 0.5).SetEase(Ease::InQuart);
    engine_->Run(15);
    // 15 frames are half of the 0.5 s, and InQuart gives 0.5^4 = 0.0625 of the way from 1 to 0.
    EXPECT_NEAR(overlay.alpha, 1.0f - 0.0625f, 1e-3);
    engine_.reset();
    EXPECT_FALSE(fade.IsActive());  // gone with its engine
    engine_ = std::make_unique<Engine>();
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);
    Tween again = Fade(overlay, 1.0f, 0.5).SetEase(Ease::Linear);
    engine_->Run(15);  // the new engine advances its own manager
    // The second fade starts from the 0.9375 the first one left behind and has covered half of the
    // remaining 0.0625.
    EXPECT_NEAR(overlay.alpha, 0.9375f + 0.0625f * 0.5f, 1e-3);
    EXPECT_TRUE(again.IsActive());
    engine_.reset();
    // With no engine alive there is no current manager to return, and asking for one throws.
    EXPECT_THROW(TweenManager::Current(), std::logic_error);
}

}  // namespace
}  // namespace engine::tween
