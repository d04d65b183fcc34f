/*
 * Runs real frames and checks what the engine does within each one: the order of its stages, how
 * the time scale acts on the clocks and the fixed steps, and how stage callbacks behave when they
 * change the list or throw. The callbacks record their calls in a local list or counter. A frame
 * of the fixture lasts 1/60 of a second, and the expected numbers depend on that.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace {

using engine::FrameStage;

// Has no check for a missing list, so out must be set before the first frame runs.
struct Marker : engine::Component {
    std::vector<std::string>* out = nullptr;
    void FixedUpdate() override { out->push_back("FixedUpdate"); }
    void Update() override { out->push_back("Update"); }
    void LateUpdate() override { out->push_back("LateUpdate"); }
};

class FrameAndTimeTest : public testing_support::EngineTest {};

TEST_F(FrameAndTimeTest, StagesRunInTheFixedOrder) {
    engine_->Scenes().CreateScene("Test");
    std::vector<std::string> order;
    std::vector<engine::StageToken> tokens;
    // Listed out of order on purpose, so that registering the callbacks in sequence cannot produce
    // the expected result by itself.
    const std::pair<FrameStage, const char*> stages[] = {
        {FrameStage::Render, "Render"},
        {FrameStage::Input, "Input"},
        {FrameStage::Tweens, "Tweens"},
        {FrameStage::EndOfFrame, "EndOfFrame"},
        {FrameStage::FixedStep, "FixedStep"},
        {FrameStage::Routines, "Routines"},
        {FrameStage::Cameras, "Cameras"},
        {FrameStage::Animation, "Animation"},
        {FrameStage::Update, "Update stage"},
        {FrameStage::PhysicsCallbacks, "PhysicsCallbacks"},
        {FrameStage::LateUpdate, "LateUpdate stage"},
    };
    for (auto& [stage, name] : stages)
        tokens.push_back(engine_->AddStageCallback(
            stage, name, [&order, name = std::string(name)] { order.push_back(name); }));
    engine::GameObject::Create("M").AddComponent<Marker>().out = &order;
    // As long as one frame, so the measured frame holds exactly one fixed step.
    engine::Time::SetFixedDeltaTime(1.0 / 60.0);
    Frames(1);  // the first frame starts the component: no FixedUpdate before Start
    order.clear();
    Frames(1);
    // Where a stage has both, the component methods run before the stage callbacks: "Update" comes
    // before "Update stage". Routines and tweens run between Update and LateUpdate.
    std::vector<std::string> expected = {"Input",      "FixedUpdate",      "FixedStep", "PhysicsCallbacks",
                                         "Update",     "Update stage",     "Routines",  "Tweens",
                                         "LateUpdate", "LateUpdate stage", "Animation", "Cameras",
                                         "Render",     "EndOfFrame"};
    EXPECT_EQ(order, expected);
}

// At half speed, 60 frames give 1 second of unscaled time and 0.5 seconds of game time. Fixed
// steps follow game time, so 0.5 / 0.02 = 25 of them run.
TEST_F(FrameAndTimeTest, TimeScaleSlowsGameTimeAndFixedStepsButNotUnscaledTime) {
    int fixedSteps = 0;
    auto token = engine_->AddStageCallback(FrameStage::FixedStep, "count", [&] { ++fixedSteps; });
    engine::Time::SetFixedDeltaTime(0.02);
    engine::Time::SetTimeScale(0.5);
    Frames(60);  // one simulated second
    EXPECT_NEAR(engine::Time::UnscaledTime(), 1.0, 1e-9);
    EXPECT_NEAR(engine::Time::GameTime(), 0.5, 1e-9);
    EXPECT_EQ(fixedSteps, 25);
    EXPECT_NEAR(engine::Time::DeltaTime(), 0.5 / 60.0, 1e-12);
    EXPECT_EQ(engine::Time::FrameCount(), 60u);
    EXPECT_THROW(engine::Time::SetTimeScale(-1), std::invalid_argument);
}

// In frame one, "first" removes "second" before its turn and adds "late", which waits for the next
// pass. Frame two then runs "first" and "late".
TEST_F(FrameAndTimeTest, CallbacksAddedOrRemovedDuringAStageAreSafe) {
    std::vector<std::string> order;
    // Both tokens are declared ahead of the first callback because it captures them by reference.
    engine::StageToken late;
    engine::StageToken second;
    auto first = engine_->AddStageCallback(FrameStage::Update, "first", [&] {
        order.push_back("first");
        second.Reset();  // removing a later callback mid-pass: it must not run
        // Without this check the second frame would add the callback again.
        if (!late.IsSet())
            late = engine_->AddStageCallback(FrameStage::Update, "late", [&] { order.push_back("late"); });
    });
    second = engine_->AddStageCallback(FrameStage::Update, "second", [&] { order.push_back("second"); });
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "first", "late"}));
}

TEST_F(FrameAndTimeTest, AThrowingStageCallbackIsLoggedAndOthersStillRun) {
    int ran = 0;
    auto bad = engine_->AddStageCallback(FrameStage::Update, "the bad callback",
                                         [] { throw std::runtime_error("nope"); });
    // Throws something that is not a std::exception, so there is no message to log and only the
    // name of the callback can be reported.
    auto odd = engine_->AddStageCallback(FrameStage::Update, "the odd callback", [] { throw 7; });
    auto good = engine_->AddStageCallback(FrameStage::Update, "good", [&] { ++ran; });
    Frames(2);
    EXPECT_EQ(ran, 2);
    // Two entries for two frames: a callback that throws stays registered and runs again in the
    // next frame.
    EXPECT_EQ(log_->Count("Exception in the bad callback: nope"), 2);
    EXPECT_EQ(log_->Count("Unknown exception in the odd callback"), 2);
}

}  // namespace
