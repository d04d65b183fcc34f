// The animator: cross-fades, layers and masks, events in play order, handles, curves, controller.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/anim_test_clips.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine::anim;
using testing_support::Rig;
using testing_support::TurnClip;

// Puts an animator on the body of a small rig. Most tests move time themselves with Step, so
// weights and angles can be worked out by hand.
class AnimatorTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        // The engine must be up first, because the rig's members create game objects in its world.
        EngineTest::SetUp();
        rig = std::make_unique<Rig>();
        animator = &rig->body.AddComponent<Animator>();
    }
    // The rig holds references and does not own its objects. Once a test destroys the body, ArmYaw
    // and LegYaw must not be called.
    std::unique_ptr<Rig> rig;
    // Belongs to the body and dies with it.
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, CrossFadeWeightsMoveLinearlyAndTheOldStateIsDroppedAtTheEnd) {
    auto a = animator->Play(TurnClip("a", 0, 0), 0.0f);
    auto b = animator->Play(TurnClip("b", 90, 90), 0.1f);
    struct Case {
        double dt, weightA, weightB, yaw;
    };
    // The first step of 0 s shows that a fade starts with the old state at full weight. After 0.05
    // s of the 0.1 s fade both weigh 0.5, and the arm is halfway between 0 and 90 degrees. The
    // next 0.05 s completes the fade.
    for (const Case& c : {Case{0.0, 1.0, 0.0, 0.0}, Case{0.05, 0.5, 0.5, 45.0}, Case{0.05, 0.0, 1.0, 90.0}}) {
        animator->Step(c.dt);
        EXPECT_NEAR(a.Weight(), c.weightA, 1e-5);
        EXPECT_NEAR(b.Weight(), c.weightB, 1e-5);
        EXPECT_NEAR(rig->ArmYaw(), c.yaw, 1e-3);
    }
    EXPECT_FALSE(a.IsValid()) << "a faded-out state is gone";
    // A handle whose state is gone can still be asked; it answers 0.
    EXPECT_EQ(a.Time(), 0.0);
    EXPECT_EQ(animator->CurrentClip(), b.Clip());
}

TEST_F(AnimatorTest, BonesAClipDoesNotAnimateReturnToRest) {
    auto both = std::make_shared<AnimationClip>(*TurnClip("both", 40, 40));
    // TurnClip serves here only to make a leg track, which is moved into the copied clip. Finish
    // has to run again after the bones change.
    both->bones.push_back(TurnClip("x", 60, 60, 1.0f, "Leg")->bones[0]);
    both->Finish();
    animator->Play(both, 0.0f);
    animator->Step(0.1);
    EXPECT_NEAR(rig->LegYaw(), 60.0f, 1e-3);
    // With no fade the first clip is gone at once, so nothing drives the leg any more.
    animator->Play(TurnClip("arm only", 10, 10), 0.0f);
    animator->Step(0.1);
    EXPECT_NEAR(rig->ArmYaw(), 10.0f, 1e-3);
    EXPECT_NEAR(rig->LegYaw(), 0.0f, 1e-3) << "the leg is at its rest pose again";
    EXPECT_NEAR(rig->leg.GetTransform().LocalPosition().y, 0.9f, 1e-6);
}

TEST_F(AnimatorTest, AMaskedLayerMovesOnlyItsBonesByItsWeight) {
    auto base = std::make_shared<AnimationClip>(*TurnClip("base", 0, 0));
    base->bones.push_back(TurnClip("x", 0, 0, 1.0f, "Leg")->bones[0]);
    // The upper clip would turn the leg by 80 degrees as well. The mask is the only thing that
    // keeps it out.
    auto upper = std::make_shared<AnimationClip>(*TurnClip("upper", 80, 80));
    upper->bones.push_back(TurnClip("x", 80, 80, 1.0f, "Leg")->bones[0]);
    auto mask = std::make_shared<AvatarMask>();
    mask->bones = {"Arm"};
    animator->Play(base, 0.0f);
    animator->SetLayerMask(1, mask);
    animator->SetLayerWeight(1, 0.5f);
    animator->Play(Transition::Of(upper, 0.0f), 1);
    animator->Step(0.1);
    // Half of layer 1 over a base at 0 gives 0.5 x 80 = 40 degrees.
    EXPECT_NEAR(rig->ArmYaw(), 40.0f, 1e-3);
    EXPECT_NEAR(rig->LegYaw(), 0.0f, 1e-3);
    // Once layer 1 is stopped the base shows through again, although the layer's weight is still
    // 0.5.
    animator->Stop(1);
    animator->Step(0.1);
    EXPECT_NEAR(rig->ArmYaw(), 0.0f, 1e-3);
}

TEST_F(AnimatorTest, ARestartFadesFromTheCurrentPoseWithoutAJump) {
    auto turn = TurnClip("turn", 0, 90, 1.0f);
    animator->Play(turn, 0.0f);
    // 48 steps of 1/60 s are 0.8 s, which is 72 of the clip's 90 degrees.
    for (int i = 0; i < 48; ++i) animator->Step(1.0 / 60.0);
    ASSERT_NEAR(rig->ArmYaw(), 72.0f, 0.1f);
    // Restart plays the same clip as a second state from time 0 while the first one fades out.
    animator->Play(Transition::Of(turn, 0.2f, 1.0f, StartMode::Restart));
    float previous = rig->ArmYaw(), largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        animator->Step(1.0 / 60.0);
        largest = std::max(largest, std::abs(rig->ArmYaw() - previous));
        previous = rig->ArmYaw();
    }
    // Spreading 72 degrees over the 12 frames of a 0.2 s fade gives about 6 degrees a frame, just
    // under this limit.
    EXPECT_LT(largest, 6.5f) << "a cut would jump 72 degrees in one frame";
    // 30 steps of 1/60 s since the restart, so the clock did begin again at 0.
    EXPECT_NEAR(animator->CurrentState().Time(), 0.5, 1e-6);
    animator->Play(Transition::Of(turn, 0.2f));
    EXPECT_NEAR(animator->CurrentState().Time(), 0.5, 1e-6) << "Continue keeps the playing state";
}

TEST_F(AnimatorTest, HandlesReadAsGoneAfterStopAndDestroyAndDurationFollowsSpeed) {
    // Two seconds of clip at twice the speed last one second. The sign of the speed sets the
    // direction and leaves the duration positive.
    auto state = animator->Play(Transition::Of(TurnClip("t", 0, 90, 2.0f), 0.0f, -2.0f));
    EXPECT_DOUBLE_EQ(state.Time(), 2.0) << "negative speed starts from the end";
    EXPECT_DOUBLE_EQ(state.Duration(), 1.0);
    state.SetSpeed(0.0f);
    EXPECT_TRUE(std::isinf(state.Duration()));
    animator->Step(0.5);
    // The clip still stands at its end, where the negative speed made it start.
    EXPECT_DOUBLE_EQ(state.NormalizedTime(), 1.0) << "speed 0 freezes";
    animator->Stop(0);
    EXPECT_FALSE(state.IsValid());
    auto again = animator->Play(TurnClip("t2", 0, 90), 0.0f);
    // Destroying the object ends its plays too. The handle outlives the animator, so Events()
    // gives null, and a caller that may outlive the object has to check for it.
    engine::Engine::Current().GetWorld().DestroyImmediate(rig->body);
    EXPECT_FALSE(again.IsValid());
    EXPECT_EQ(again.Events(), nullptr);
}

// One way of playing a one-second clip: `steps` steps of `dt` seconds, with the callbacks expected
// in the order they fire.
struct EventCase {
    const char* name;
    float speed;
    bool loop;
    double dt;
    int steps;
    std::vector<std::string> expected;
};

TEST_F(AnimatorTest, EventsFireInPlayOrderOncePerCrossingAndTheEndOncePerPlay) {
    // The plain runs last 1.5 s, longer than the clip, to show that END does not repeat. At double
    // speed a step of 0.3 s covers 0.6 s of clip, so the first step passes start and middle
    // together and the second reaches the end. The loops run 1.75 s: one full round with its END,
    // then start and middle again but not a second end. Backward plays mirror this from the clip's
    // end.
    const std::vector<EventCase> cases = {
        {"forward", 1.0f, false, 0.1, 15, {"start", "middle", "end", "END"}},
        {"backward", -1.0f, false, 0.1, 15, {"end", "middle", "start", "END"}},
        {"double speed, several per step", 2.0f, false, 0.3, 3, {"start", "middle", "end", "END"}},
        {"frozen", 0.0f, false, 0.1, 15, {}},
        {"loop wraps", 1.0f, true, 0.25, 7, {"start", "middle", "end", "END", "start", "middle"}},
        {"loop backwards", -1.0f, true, 0.25, 7, {"end", "middle", "start", "END", "end", "middle"}},
    };
    for (const auto& c : cases) {
        auto clip = std::make_shared<AnimationClip>(*TurnClip("evented", 0, 90));
        clip->loop = c.loop;
        clip->events = {{"start", 0.0f}, {"middle", 0.5f}, {"end", 1.0f}};
        clip->Finish();
        Transition t = Transition::Of(clip, 0.0f, c.speed, StartMode::Restart);
        std::vector<std::string> fired;
        // The clip holds the event times; the transition binds callbacks to them by name. `name`
        // is captured by value because it changes with each round of the loop.
        for (const char* name : {"start", "middle", "end"})
            t.events.Add(name, [&fired, name] { fired.push_back(name); });
        t.events.AddEnd([&] { fired.push_back("END"); });
        animator->Play(t);
        for (int i = 0; i < c.steps; ++i) animator->Step(c.dt);
        EXPECT_EQ(fired, c.expected) << c.name;
        // The callbacks refer to `fired`, which dies with this round, and a looping play would
        // otherwise go on firing into it.
        animator->Stop(0);
    }
}

TEST_F(AnimatorTest, EachPlayCopiesTheAuthoredEventsAndACallbackMayDestroyTheObject) {
    auto clip = std::make_shared<AnimationClip>(*TurnClip("kick", 0, 90));
    // Both events share one time, so a single step crosses both and the callback of the first can
    // affect the second.
    clip->events = {{"Kick", 0.5f}, {"After", 0.5f}};
    clip->Finish();
    Transition authored = Transition::Of(clip, 0.0f, 1.0f, StartMode::Restart);
    int first = 0, second = 0, after = 0;
    auto one = animator->Play(authored);
    // Added through the handle, the callback goes into this play's own copy of the events, not
    // into `authored`.
    one.Events()->Add("Kick", [&] { ++first; });
    // Replaces the first play before any step, so that one never reaches its Kick.
    auto two = animator->Play(authored);
    two.Events()->Add("Kick", [&] { ++second; });
    two.Events()->Add("After", [&] { ++after; });
    EXPECT_EQ(authored.events.CallbackCount(), 0u) << "the authored sequence never accumulates callbacks";
    EXPECT_EQ(two.Events()->CallbackCount(), 2u);
    animator->Step(0.6);
    // 0.6 s passes the events at 0.5 s, but only the play that is still alive fires them.
    EXPECT_EQ(first, 0) << "the first play was replaced";
    EXPECT_EQ(second, 1);

    auto three = animator->Play(authored);
    // Destroys the animator from inside its own Step. Kick comes before After in the clip, so
    // After is still pending at that moment.
    three.Events()->Add("Kick", [&] { engine::Engine::Current().GetWorld().DestroyImmediate(rig->body); });
    three.Events()->Add("After", [&] { ++after; });
    animator->Step(0.6);
    // The one call came from the second play; a call from the third would make it 2.
    EXPECT_EQ(after, 1) << "nothing of a destroyed animator runs after the callback that destroyed it";
}

TEST_F(AnimatorTest, ACallbackMayPlayOrStopAndTheEndEventFiresOnceAtMost) {
    auto clip = TurnClip("short", 0, 90, 0.2f);
    Transition t = Transition::Of(clip, 0.0f, 1.0f, StartMode::Restart);
    int ends = 0;
    t.events.AddEnd([&] {
        ++ends;
        // The finished clip is still fading out for 0.1 s after its end, and steps taken in that
        // time must not fire its END again.
        animator->Play(TurnClip("next", 0, 10), 0.1f);
    });
    animator->Play(t);
    for (int i = 0; i < 10; ++i) animator->Step(0.1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(animator->CurrentClip()->name, "next");

    // A callback that stops its layer: the rest of that play's events are dropped with it.
    auto evented = std::make_shared<AnimationClip>(*clip);
    // Both events lie at 0.1 s and the clip ends at 0.2 s, so one step of 0.5 s would cross all
    // three if the first callback did not stop the layer.
    evented->events = {{"Stop", 0.1f}, {"Later", 0.1f}};
    evented->Finish();
    Transition stopping = Transition::Of(evented, 0.0f, 1.0f, StartMode::Restart);
    int later = 0, stoppedEnds = 0;
    stopping.events.Add("Stop", [&] { animator->Stop(0); });
    stopping.events.Add("Later", [&] { ++later; });
    stopping.events.AddEnd([&] { ++stoppedEnds; });
    auto state = animator->Play(stopping);
    animator->Step(0.5);
    EXPECT_FALSE(state.IsValid());
    EXPECT_EQ(later, 0);
    EXPECT_EQ(stoppedEnds, 0);
}

// A clip with a single key has length 0, so dividing time by length would give NaN. Such a clip
// counts as finished from the start, with a normalized time of 1 in either direction and also when
// it loops.
TEST_F(AnimatorTest, AOneKeyClipIsOverAtOnceNeverNaN) {
    struct Case {
        const char* name;
        bool loop;
        float speed;
    };
    for (const Case& c :
         {Case{"forward", false, 1.0f}, Case{"backward", false, -1.0f}, Case{"looping", true, 1.0f}}) {
        auto pose = std::make_shared<AnimationClip>(*TurnClip("pose", 30, 30));
        pose->bones[0].rotation.times = {0.0f};
        pose->bones[0].rotation.values = {testing_support::Yaw(30)};
        pose->loop = c.loop;
        pose->Finish();
        Transition t = Transition::Of(pose, 0.0f, c.speed);
        int ends = 0, marks = 0;
        // AddEvent brings its own time along, so the clip needs no event of that name.
        t.events.AddEvent("Mark", 0.0f, [&] { ++marks; });
        t.events.AddEnd([&] { ++ends; });
        auto state = animator->Play(t);
        EXPECT_EQ(state.NormalizedTime(), 1.0) << c.name;
        animator->Step(1.0 / 60.0);
        // The second step would show a mark or an end that fires again.
        animator->Step(1.0 / 60.0);
        EXPECT_EQ(ends, 1) << c.name;
        EXPECT_EQ(marks, 1) << c.name << ": an event of a one-key clip fires once";
        EXPECT_EQ(state.NormalizedTime(), 1.0) << c.name;
        EXPECT_FALSE(std::isnan(state.Time())) << c.name;
        EXPECT_NEAR(rig->ArmYaw(), 30.0f, 1e-3) << c.name;
    }
}

TEST_F(AnimatorTest, CurvesBlendByWeight) {
    auto low = TurnClip("low", 0, 0), high = TurnClip("high", 0, 0);
    // A track with one key holds its value at all times, so the two curves are constants 0 and 1.
    low->curves.push_back({"LeftFootIK", {{0.0f}, {0.0f}, Interpolation::Linear}});
    high->curves.push_back({"LeftFootIK", {{0.0f}, {1.0f}, Interpolation::Linear}});
    animator->Play(low, 0.0f);
    animator->Play(high, 0.1f);
    // Half of the 0.1 s fade: 0.5 x 0 + 0.5 x 1 = 0.5.
    animator->Step(0.05);
    EXPECT_NEAR(animator->GetCurve("LeftFootIK"), 0.5f, 1e-5f);
    // An unknown curve reads as 0 and is not an error.
    EXPECT_EQ(animator->GetCurve("Missing"), 0.0f);
}

TEST_F(AnimatorTest, TheControllerBlendsLocomotionBySpeedAndFollowsABoolTransition) {
    auto controller = std::make_shared<AnimatorController>();
    // Conditions refer to parameters by their place in this list: Speed is 0 and CloudTransitionFX
    // is 1.
    controller->parameters = {{"Speed", AnimatorController::ParameterType::Float, 0.0f},
                              {"CloudTransitionFX", AnimatorController::ParameterType::Bool, 0.0f}};
    auto idle = TurnClip("idle", 0, 0), walk = TurnClip("walk", 80, 80);
    idle->loop = walk->loop = true;
    // The motions stand at speeds 0 and 2, so a Speed of 1 mixes them evenly: half of 80 degrees
    // is 40.
    controller->states = {{"Move", {{idle, 0.0f, 1.0f}, {walk, 2.0f, 0.0f}}, "Speed", 1.0f},
                          {"Clouds", {{walk, 0, 1}}, "", 1.0f}};
    // Transitions name their states by index too: 0 is Move and 1 is Clouds. One leads there while
    // the bool is set, the other back when it is not.
    controller->transitions = {{0, 1, 0.0f, -1.0f, {{1, AnimatorController::Condition::Op::IsSet, 0}}},
                               {1, 0, 0.0f, -1.0f, {{1, AnimatorController::Condition::Op::IsNotSet, 0}}}};
    animator->SetController(controller);
    animator->SetFloat("Speed", 1.0f);
    animator->Step(0.1);
    EXPECT_EQ(animator->ControllerState(), "Move");
    EXPECT_NEAR(rig->ArmYaw(), 40.0f, 1e-3) << "halfway between idle and walk";
    // Beyond the last threshold the blend stays at walk and does not extrapolate.
    animator->SetFloat("Speed", 5.0f);
    animator->Step(0.1);
    EXPECT_NEAR(rig->ArmYaw(), 80.0f, 1e-3);
    animator->SetBool("CloudTransitionFX", true);
    // Setting a parameter does not change the state by itself; the transition is taken in the next
    // step.
    animator->Step(0.1);
    EXPECT_EQ(animator->ControllerState(), "Clouds");
    animator->SetBool("CloudTransitionFX", false);
    animator->Step(0.1);
    EXPECT_EQ(animator->ControllerState(), "Move");
}

TEST_F(AnimatorTest, TheFrameStepsAnimatorsInGameTimeUnlessUnscaled) {
    // Ten seconds long, so the clip does not end while time is measured.
    auto state = animator->Play(TurnClip("t", 0, 90, 10.0f), 0.0f);
    engine::Time::SetTimeScale(0.5);
    Frames(60);
    double scaled = state.Time();
    animator->unscaledTime = true;
    Frames(60);
    // 60 frames are one second of real time, which is half a second at this time scale. The next
    // 60 count in full because the animator then ignores the scale.
    EXPECT_NEAR(scaled, 0.5, 0.02);
    EXPECT_NEAR(state.Time() - scaled, 1.0, 0.02);
}

TEST_F(AnimatorTest, ControllerFilesNameTheirFaults) {
    // The controllers below name clips of the player model, which has to be there to be found.
    CopyPackagedContent("Models");
    auto good = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "Speed"}, {"name": "CloudTransitionFX", "type": "bool"}],
        "states": [{"name": "Move", "blend": "Speed", "motions": [{"clip": "Models/Player#idle", "threshold": 0},
                                                                 {"clip": "Models/Player#walk", "threshold": 2}]},
                   {"name": "Clouds", "clip": "Models/Player#climb"}],
        "transitions": [{"from": "Move", "to": "Clouds", "conditions": [["CloudTransitionFX"]]}]})"),
                                             "Controllers/Good");
    EXPECT_EQ(good->states.at(0).motions.size(), 2u);
    // The file gives the parameter by name; loading turns it into its index in the list.
    EXPECT_EQ(good->transitions.at(0).conditions.at(0).parameter, 1);
    // In order: a transition to an unknown state, a blend by an undeclared parameter, a clip the
    // model lacks, and a state with nothing to play.
    const char* bad[] = {
        R"({"states": [{"name": "A", "clip": "Models/Player#idle"}], "transitions": [{"to": "B"}]})",
        R"({"states": [{"name": "A", "blend": "Nope", "motions": [{"clip": "Models/Player#idle"}]}]})",
        R"({"states": [{"name": "A", "clip": "Models/Player#nope"}]})",
        R"({"states": [{"name": "A"}]})",
    };
    for (const char* text : bad) {
        try {
            AnimatorController::FromJson(nlohmann::json::parse(text), "Controllers/Bad");
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            // A missing clip may be reported under the model's path and the other faults under the
            // controller's, so either name will do.
            EXPECT_TRUE(what.find("Models/Player") != std::string::npos ||
                        what.find("Controllers/Bad") != std::string::npos)
                << what;
        }
    }
}

}  // namespace
