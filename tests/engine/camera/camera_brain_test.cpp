// Virtual cameras through the frame loop: which rig is live, how the real camera blends between
// them, and what a rig does with its targets.
#include "engine/camera/camera_brain.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/camera/camera_blend.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/math_util.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "support/engine_fixture.h"

namespace engine::camera {
namespace {

class CameraBrainTest : public testing_support::EngineTest {
  protected:
    CameraRig& MakeRig(const std::string& name, glm::vec3 position, int priority, bool active = true) {
        auto& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        auto& rig = object.AddComponent<CameraRig>();
        rig.priority = priority;
        object.SetActive(active);
        return rig;
    }
    // The brain shares its object with a render camera and moves that object, so CameraPosition
    // reads the place of the real camera.
    CameraBrain& MakeBrain(BlendDefinition blend) {
        auto& object = GameObject::Create("Main Camera");
        object.AddComponent<render::Camera>();
        auto& brain = object.AddComponent<CameraBrain>();
        brain.defaultBlend = std::move(blend);
        return brain;
    }
    static glm::vec3 CameraPosition(const CameraBrain& brain) { return brain.GetTransform().Position(); }
};

TEST_F(CameraBrainTest, TheLiveRigIsTheActiveOneOfHighestPriorityAndTheLastActivatedOfEqualOnes) {
    struct Case {
        const char* what;
        std::vector<int> priorities;  // rigs made and activated in this order
        std::vector<int> reactivate;  // then deactivated and activated again, in this order
        std::vector<int> deactivate;  // then left inactive
        int live;                     // index of the live rig, -1 for none
    };
    // In the third case all priorities are equal and rig 0 is switched off and on again, which
    // makes it the latest activated and so the live one. In the fourth, rig 2 becomes the latest
    // but still loses to priority 30.
    const Case cases[] = {
        {"higher priority wins whatever the order", {5, 20, 10}, {}, {}, 1},
        {"a tie goes to the last activated", {10, 10, 10}, {}, {}, 2},
        {"reactivating makes a rig the latest", {10, 10, 10}, {0}, {}, 0},
        {"a tie below a higher one still loses", {10, 30, 10}, {2}, {}, 1},
        {"an inactive rig never counts", {10, 30}, {}, {1}, 0},
        {"no active rig, no live rig", {10}, {}, {0}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CameraRig*> rigs;
        for (size_t i = 0; i < c.priorities.size(); ++i)
            rigs.push_back(&MakeRig("Rig" + std::to_string(i), {0, 0, 0}, c.priorities[i]));
        for (int i : c.reactivate) {
            rigs[i]->GetGameObject().SetActive(false);
            rigs[i]->GetGameObject().SetActive(true);
        }
        for (int i : c.deactivate) rigs[i]->GetGameObject().SetActive(false);
        // A blend of zero duration is a cut, so one frame is enough to settle on the live rig.
        auto& brain = MakeBrain({BlendCurve(), 0.0});
        Frames(1);
        EXPECT_EQ(brain.LiveRig(), c.live < 0 ? nullptr : rigs[c.live]);
        // The static choice over the active rigs must agree with what the brain found in its
        // frame, including null when no rig is active.
        EXPECT_EQ(CameraRig::PickLive(CameraRig::ActiveRigs()), brain.LiveRig());
        for (auto* rig : rigs) GameObject::Destroy(rig->GetGameObject());
        GameObject::Destroy(brain.GetGameObject());
        // Destroyed objects go at the end of a frame. Without this frame, a rig of priority 30
        // could still be active in the next case and win it.
        Frames(1);
    }
}

TEST_F(CameraBrainTest, BlendCurvesGiveTheirProgressAndPairsPickTheirBlend) {
    struct Case {
        const char* curve;
        double t;
        double expected;
    };
    // Time runs from 0 to 1 as a share of the whole curve. In the two-second key curve 0.5 means
    // time 1, where the equal tangents cancel out and give 0.5. With flat tangents, 0.25 gives 3 *
    // 0.0625 - 2 * 0.015625 = 0.15625. InOutSine at 0.25 is (1 - cos 45°) / 2 = 0.1464466.
    const Case cases[] = {
        {R"("Cut")", 0.0, 1.0},
        {R"("Linear")", 0.25, 0.25},
        {R"("InOutSine")", 0.25, 0.1464466},
        {R"("InOutSine")", 0.5, 0.5},
        {R"("OutQuad")", 0.5, 0.75},
        {R"("Linear")", 2.0, 1.0},  // past the end is the end
        {R"([{"time":0,"value":0,"outTangent":1},{"time":2,"value":1,"inTangent":1}])", 0.5, 0.5},
        {R"([{"time":0,"value":0},{"time":1,"value":1}])", 0.5, 0.5},  // flat tangents: Hermite midpoint
        {R"([{"time":0,"value":0},{"time":1,"value":1}])", 0.25, 0.15625},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.curve) + " at " + std::to_string(c.t));
        EXPECT_NEAR(BlendCurve::FromJson(nlohmann::json::parse(c.curve)).Evaluate(c.t), c.expected, 1e-6);
    }
    // Neither a name that is no known curve nor a bare number may fall back to a default without
    // an error.
    EXPECT_THROW(BlendCurve::FromJson("Sideways"), FieldError);
    EXPECT_THROW(BlendCurve::FromJson(3), FieldError);
    EXPECT_TRUE((BlendDefinition{tween::Ease::Linear, 0.0}.IsCut())) << "no duration is a cut";

    const BlendDefinition fallback{tween::Ease::Linear, 1.0};
    // A change from Home to End matches all three entries, and the exact one wins although it is
    // not listed first. Game to End matches only the first entry, Home to Game only the last, and
    // Game to Home none of them.
    const std::vector<PairBlend> pairs{{"*", "End", {tween::Ease::OutQuad, 3.0}},
                                       {"Home", "End", {BlendCurve(), 0.0}},
                                       {"Home", "*", {tween::Ease::InQuad, 2.0}}};
    EXPECT_EQ(FindBlend(pairs, fallback, "Home", "End").duration, 0.0) << "an exact pair first";
    EXPECT_EQ(FindBlend(pairs, fallback, "Game", "End").duration, 3.0);
    EXPECT_EQ(FindBlend(pairs, fallback, "Home", "Game").duration, 2.0);
    EXPECT_EQ(FindBlend(pairs, fallback, "Game", "Home").duration, 1.0) << "else the default";
}

TEST_F(CameraBrainTest, ABlendBegunMidBlendStartsFromWhereTheCameraIs) {
    auto& home = MakeRig("Home", {0, 0, 0}, 10);
    auto& brain = MakeBrain({tween::Ease::Linear, 1.0});
    Frames(1);
    ASSERT_EQ(brain.LiveRig(), &home);
    EXPECT_FALSE(brain.IsBlending()) << "the first rig is shown at once";

    // Game is 60 units away and the blend lasts 60 frames, so each frame moves the camera by one
    // unit.
    auto& game = MakeRig("Game", {60, 0, 0}, 20);
    std::vector<glm::vec3> path;
    for (int i = 0; i < 30; ++i) {  // half-way towards Game
        Frames(1);
        path.push_back(CameraPosition(brain));
    }
    EXPECT_TRUE(brain.IsBlending());
    // The frame that starts a blend still shows its beginning, so the 30th frame stands at 29/60
    // of the way: x = 29.
    EXPECT_NEAR(path.back().x, 29.0, 1.1);

    // From about (29, 0, 0) to End is again some 60 units, so the speed stays near one unit a
    // frame. 70 frames leave room for this blend to finish.
    MakeRig("End", {30, 60, 0}, 30);
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        path.push_back(CameraPosition(brain));
    }
    // Linear blends over one second cover at most 60 units a second: about one unit a frame.
    float largest = 0.0f;
    // Looks at each step of both blends. A second blend that began at Home or at Game, and not at
    // the camera's current place, would show up as a jump of about 30 units.
    for (size_t i = 1; i < path.size(); ++i) largest = std::max(largest, glm::distance(path[i], path[i - 1]));
    EXPECT_LT(largest, 1.2f) << "the camera jumped";
    EXPECT_NEAR(path[30].x, path[29].x, 1.2f) << "the second blend starts at the first one's pose";
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_NEAR(glm::distance(path.back(), glm::vec3(30, 60, 0)), 0.0f, 1e-4f);
    EXPECT_NE(brain.LiveRig(), &game);
}

TEST_F(CameraBrainTest, ABlendThatReachesItsRigEndsOnceAndAnInterruptedOneNever) {
    MakeRig("Home", {0, 0, 0}, 10);
    auto& brain = MakeBrain({tween::Ease::InOutSine, 0.5});
    std::vector<std::pair<std::string, std::string>> activations;
    std::vector<std::string> finished;
    auto name = [](CameraRig* rig) { return rig ? rig->GetGameObject().Name() : std::string("-"); };
    (void)brain.OnCameraActivated.AddListener(
        [&](CameraRig* in, CameraRig* out) { activations.emplace_back(name(in), name(out)); });
    (void)brain.OnBlendFinished.AddListener([&](CameraRig* rig) { finished.push_back(name(rig)); });
    // The listeners must be in place before this frame, because it activates Home. That activation
    // has no outgoing rig, so its second name is "-".
    Frames(1);

    MakeRig("Game", {10, 0, 0}, 20);
    // The blend of 0.5 seconds needs about 30 frames, so End interrupts the one to Game after a
    // third of it.
    Frames(10);
    MakeRig("End", {0, 10, 0}, 30);
    Frames(120);
    using Pair = std::pair<std::string, std::string>;
    // Game counts as the outgoing rig although the camera never reached it. Activations name the
    // change of live rig, not completed blends.
    EXPECT_EQ(activations, (std::vector<Pair>{{"Home", "-"}, {"Game", "Home"}, {"End", "Game"}}));
    // Home was shown without a blend and Game was interrupted, so neither is reported as finished.
    EXPECT_EQ(finished, std::vector<std::string>{"End"});
    EXPECT_FALSE(brain.IsBlending());
}

TEST_F(CameraBrainTest, BlendsRunInGameTimeUnlessTheBrainIgnoresTheTimeScale) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "real time" : "game time");
        auto& home = MakeRig("Home", {0, 0, 0}, 10);
        auto& brain = MakeBrain({tween::Ease::Linear, 1.0});
        brain.ignoreTimeScale = ignore;
        Frames(1);
        auto& game = MakeRig("Game", {10, 0, 0}, 20);
        Time::SetTimeScale(0.1);
        // 61 frames are one to start the blend and 60 to run it. In real time that completes the
        // one second; at a scale of 0.1 in game time only a tenth of it has passed.
        Frames(61);
        EXPECT_EQ(brain.IsBlending(), !ignore);
        // The scale is global, so it is set back before the next round builds its scene.
        Time::SetTimeScale(1.0);
        for (auto* o : {&home.GetGameObject(), &game.GetGameObject(), &brain.GetGameObject()})
            GameObject::Destroy(*o);
        Frames(1);
    }
}

TEST_F(CameraBrainTest, TheRealCameraTakesTheRigsFieldOfView) {
    auto& wide = MakeRig("Wide", {0, 0, 0}, 10);
    wide.fieldOfView = 80.0f;
    auto& brain = MakeBrain({tween::Ease::Linear, 1.0});
    Frames(1);
    EXPECT_FLOAT_EQ(brain.GetComponent<render::Camera>()->fieldOfView, 80.0f);
    MakeRig("Narrow", {0, 0, 0}, 20).fieldOfView = 40.0f;
    // One frame starts the blend and 30 more take it half-way from 80 to 40, which is 60. The
    // tolerance of 0.5 is smaller than one frame's change of 0.67, so being a frame off fails.
    Frames(31);
    EXPECT_NEAR(brain.GetComponent<render::Camera>()->fieldOfView, 60.0f, 0.5f);
}

TEST_F(CameraBrainTest, ARigFollowsWithDampingAndKeepsItsRotationForATargetStraightAboveOrBelow) {
    auto& target = GameObject::Create("Target").GetTransform();
    target.SetPosition({0, 0, 10});
    auto& rig = MakeRig("Rig", {0, 0, 0}, 10);
    // The offset is added to the target's position: (0, 0, 10) and (0, 2, -5) give (0, 2, 5). From
    // there the target lies in direction (0, -2, 5), which is the forward checked below.
    rig.followOffset = {0, 2, -5};
    rig.followDamping = 0.5f;
    rig.SetFollow(&target);
    rig.SetLookAt(&target);
    auto& brain = MakeBrain({tween::Ease::Linear, 1.0});
    Frames(1);
    EXPECT_NEAR(glm::distance(brain.Output().position, glm::vec3(0, 2, 5)), 0.0f, 1e-4f)
        << "a rig just activated starts at its place";
    // A camera's forward is its local +Z. A dot product of 1 between two unit vectors means that
    // they point the same way.
    glm::vec3 forward = brain.Output().rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(0, -2, 5))), 1.0f, 1e-4f);

    target.SetPosition({10, 0, 10});
    Frames(1);
    float x = brain.Output().position.x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 1.0f) << "damped: one frame closes only part of the gap";
    // 240 frames are four seconds, eight times the damping value, so the remaining gap falls below
    // the tolerance.
    Frames(240);
    EXPECT_NEAR(brain.Output().position.x, 10.0f, 0.01f);

    // A target straight above or below gives a look direction parallel to the up axis, which
    // leaves the heading undefined. The rig must keep its last rotation and not produce a flipped
    // or non-finite one.
    for (float height : {50.0f, -50.0f}) {
        const glm::quat before = brain.Output().rotation;
        // Following has to be off, or the rig would move away from the origin and the new target
        // would no longer be directly above or below it.
        rig.SetFollow(nullptr);
        rig.GetTransform().SetPosition({0, 0, 0});
        auto& above = GameObject::Create("Above").GetTransform();
        above.SetPosition({0, height, 0});
        rig.SetLookAt(&above);
        Frames(2);
        EXPECT_TRUE(ApproximatelyEqual(brain.Output().rotation, before, 0.01f));
        EXPECT_TRUE(IsFinite(brain.Output().rotation * glm::vec3(0, 0, 1)));
        // Brings the rig back to its ordinary target and lets it settle, so the second height
        // starts from a normal view as the first one did.
        rig.SetLookAt(&target);
        rig.SetFollow(&target);
        Frames(240);
    }
}

TEST_F(CameraBrainTest, ARigLooksAtItsTargetMovedByTheLookAtOffset) {
    auto& feet = GameObject::Create("Feet").GetTransform();
    feet.SetPosition({0, 0, 5});
    auto& rig = MakeRig("Rig", {0, 1, 0}, 10);
    // Rig and aim point are both at height 1, so the view is level. Aiming at the feet themselves
    // would tilt it down to direction (0, -1, 5), with a dot product of about 0.98, which fails
    // the check.
    rig.lookAtOffset = {0, 1, 0};
    rig.SetLookAt(&feet);
    auto& brain = MakeBrain({tween::Ease::Linear, 1.0});
    Frames(1);
    glm::vec3 forward = brain.Output().rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::dot(forward, glm::vec3(0, 0, 1)), 1.0f, 1e-4f) << "level with the point above the feet";
    // The offset moves along with the target: the aim point is now (5, 1, 5), which is direction
    // (5, 0, 5) from the rig and still level.
    feet.SetPosition({5, 0, 5});
    Frames(1);
    forward = brain.Output().rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(5, 0, 5))), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::camera
