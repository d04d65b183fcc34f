// The phase cameras: which one is on after a switch, how a shake runs and stops, and when an
// action waiting for the blend goes on.
#include "game/gameplay/character/cameras/game_cameras_controller.h"

#include <gtest/gtest.h>

#include "cameras_fixture.h"
#include "engine/core/time.h"

namespace rumpus::gameplay::cameras {
namespace {

// The tests index Cameras() by position, which relies on the list keeping the order of the names
// handed to Build. ActiveFlags keeps that order too, so one vector of flags can be compared with a
// whole row.
class ControllerTest : public testing_support::CamerasTest {
  protected:
    static std::vector<bool> ActiveFlags(const GameCamerasController& c) {
        std::vector<bool> flags;
        for (const auto& camera : c.Cameras()) flags.push_back(camera->IsActive());
        return flags;
    }
    // Dereferences the component without a check, so it may only be given a camera that has a
    // RigNoise. The reference it returns is live: a later read shows the gains of that moment.
    static engine::camera::RigNoise& Noise(VirtualCamera& camera) {
        return *camera.GetComponent<engine::camera::RigNoise>();
    }
};

TEST_F(ControllerTest, SwitchingTurnsOnExactlyTheCamerasOfTheTypeAndTheLastBecomesCurrent) {
    struct Case {
        CameraType type;
        std::vector<bool> active;
        int current;  // index in the list, -1 for none
    };
    // The rows run in order on one controller, so each starts from the state the row before left
    // behind. The final Home row follows None, which shows that a camera can come back after
    // everything was off.
    const Case cases[] = {
        {CameraType::Home, {true, false, false, false}, 0},
        {CameraType::Game, {false, true, false, true}, 3},  // two of the type: the last is current
        {CameraType::End, {false, false, true, false}, 2},
        {CameraType::None, {false, false, false, false}, -1},
        {CameraType::Home, {true, false, false, false}, 0},
    };
    auto& controller = Build({"Home", "Game", "End", "Game"});
    EXPECT_EQ(controller.CurrentCameraType(), CameraType::None) << "before the first switch";
    EXPECT_EQ(controller.CurrentCamera(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type));
        controller.SwitchCameraTo(c.type);
        EXPECT_EQ(ActiveFlags(controller), c.active);
        EXPECT_EQ(controller.CurrentCameraType(), c.type);
        // The sign is tested before the index is used, since -1 must stand for a null current
        // camera and never reach the list.
        EXPECT_EQ(controller.CurrentCamera(),
                  c.current < 0 ? nullptr : controller.Cameras()[c.current].Get());
        Frames(1);
    }
    // With Game cameras at places 1 and 3, a switch leaves 3 as the current one while GetCamera
    // answers with 1, so the two lookups are not interchangeable.
    EXPECT_EQ(controller.GetCamera(CameraType::Game), controller.Cameras()[1].Get())
        << "GetCamera: the first";
}

TEST_F(ControllerTest, SwitchingToTheCurrentTypeLeavesARunningShakeAlone) {
    auto& controller = Build({"Home", "Game"});
    controller.SwitchCameraTo(CameraType::Game);
    controller.ShakeCamera(CameraShakeType::Light);
    Frames(6);
    VirtualCamera& game = *controller.CurrentCamera();
    ASSERT_TRUE(game.IsShaking());
    // Six frames are 0.1 s, halfway up the 0.2 s rise, so the gain still has room to grow. Sampled
    // later, at the top, the comparison below could not tell a running shake from a stuck one.
    float gain = Noise(game).amplitudeGain;
    EXPECT_GT(gain, 0.0f);
    controller.SwitchCameraTo(CameraType::Game);
    Frames(1);
    EXPECT_TRUE(game.IsShaking());
    // A stopped shake would read 0 here and a restarted one would be back near the bottom of its
    // rise, so only an undisturbed shake gets past the earlier sample.
    EXPECT_GT(Noise(game).amplitudeGain, gain) << "still rising";
}

TEST_F(ControllerTest, AShakeRisesFallsAndCoolsDownInGameTime) {
    // Light: transition 0.4 s (0.2 up, 0.2 down), cooldown 0.5 s; gains 2 and 4.
    auto& controller = Build({"Game"});
    // The switch has to come first: before it the current camera is null, and the next line
    // dereferences it.
    controller.SwitchCameraTo(CameraType::Game);
    VirtualCamera& camera = *controller.CurrentCamera();
    auto& noise = Noise(camera);
    controller.ShakeCamera(CameraShakeType::Light);
    EXPECT_TRUE(camera.IsShaking());
    EXPECT_EQ(noise.Profile()->name, "Shake");

    struct Probe {
        // Counted from the start of the shake, not from the row before. The loop runs only the
        // difference, for example 12 - 6 = 6 frames for the second row, so the rows must stay in
        // rising order.
        int frame;  // 60 frames a second
        // Both limits are inclusive. The first band also pins the shape of the rise: at 0.1 s of
        // 0.2 s a straight line would give 1.0 of the gain 2, so 1.3 to 1.7 asks for a curve that
        // is steep at the start.
        float minAmplitude, maxAmplitude;
        bool shaking;
    };
    // Each wait ends in the first frame at or past its time, so phase ends may land a frame late.
    const Probe probes[] = {
        {6, 1.3f, 1.7f, true},    // 0.1 s: on the way up
        {12, 1.95f, 2.0f, true},  // 0.2 s: at the top
        {19, 0.05f, 1.7f, true},  // 0.32 s: on the way down
        {25, 0.0f, 0.0f, true},   // past 0.4 s: down, cooling
        {53, 0.0f, 0.0f, true},   // 0.88 s: still cooling
        {57, 0.0f, 0.0f, false},  // past 0.9 s and the frames the waits round up to: idle
    };
    int frame = 0;
    for (const auto& p : probes) {
        Frames(p.frame - frame);
        frame = p.frame;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_GE(noise.amplitudeGain, p.minAmplitude);
        EXPECT_LE(noise.amplitudeGain, p.maxAmplitude);
        // The flag outlives the visible motion: it stays true through the cooldown although the
        // gain is already 0, and that is what makes a second shake wait.
        EXPECT_EQ(camera.IsShaking(), p.shaking);
    }
}

TEST_F(ControllerTest, ShakingSkipsMissingShakesCamerasStillCoolingAndCamerasWithoutNoise) {
    auto& controller = Build({"Game", "Game!"});
    controller.SwitchCameraTo(CameraType::Game);
    VirtualCamera& withNoise = *controller.Cameras()[0];
    VirtualCamera& without = *controller.Cameras()[1];

    // Tried before any valid shake, so a false flag can't be the remains of an earlier one.
    controller.ShakeCamera(CameraShakeType::Heavy);  // no such shake
    EXPECT_FALSE(withNoise.IsShaking());

    controller.ShakeCamera(CameraShakeType::Light);
    EXPECT_TRUE(withNoise.IsShaking());
    EXPECT_FALSE(without.IsShaking()) << "without noise a shake only clears the flag";
    // 30 frames are 0.5 s: past the 0.4 s transition, and well before the 0.9 s at which
    // transition and cooldown are both over.
    Frames(30);  // cooling down now
    ASSERT_TRUE(withNoise.IsShaking());
    controller.ShakeCamera(CameraShakeType::Light);
    // Five frames more still lie inside the first cooldown, and are long enough for a wrongly
    // started shake to show a gain above 0.
    Frames(5);
    EXPECT_EQ(Noise(withNoise).amplitudeGain, 0.0f) << "a cooling camera was shaken again";
}

TEST_F(ControllerTest, ACameraSwitchedOffMidShakeKeepsItsGainsAtZero) {
    auto& controller = Build({"Home", "Game"});
    controller.SwitchCameraTo(CameraType::Game);
    VirtualCamera& game = *controller.CurrentCamera();
    controller.ShakeCamera(CameraShakeType::Light);
    Frames(6);  // rising
    ASSERT_GT(Noise(game).amplitudeGain, 0.0f);

    controller.SwitchCameraTo(CameraType::Home);
    // Checked before another frame runs, so the switch itself must clear the flag rather than some
    // later update.
    EXPECT_FALSE(game.IsShaking());
    // 60 frames are 1 s, longer than the 0.9 s of the whole shake, so a leftover step of it would
    // write a gain in one of these frames.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_EQ(Noise(game).amplitudeGain, 0.0f) << "frame " << i;
        ASSERT_EQ(Noise(game).frequencyGain, 0.0f) << "frame " << i;
    }
    EXPECT_FALSE(game.IsShaking());
}

TEST_F(ControllerTest, RotateTurnsTheCameraToLookAlongADirectionAndTheBrainShowsIt) {
    auto& controller = Build({"End"});
    controller.SwitchCameraTo(CameraType::End);
    VirtualCamera& camera = *controller.CurrentCamera();
    camera.ResetLook();
    camera.Rotate({1, 0, 1}, 0.5);
    // 15 of the turn's 30 frames. The finished direction has x = 0.707, so a value between 0.05
    // and 0.65 means it has begun but not arrived.
    Frames(15);
    glm::vec3 half = camera.GetTransform().Forward();
    EXPECT_GT(half.x, 0.05f);
    EXPECT_LT(half.x, 0.65f) << "on the way";
    // Brings the total to 35 frames, about 0.58 s, so the half-second turn is over even if it ends
    // a frame late.
    Frames(20);
    glm::vec3 forward = camera.GetTransform().Forward();
    EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(1, 0, 1))), 1.0f, 1e-4f);
    // The brain has a transform of its own. Comparing it with the camera's shows that the turn
    // reaches the view and doesn't stop at the virtual camera.
    glm::vec3 shown = controller.Brain()->GetTransform().Forward();
    EXPECT_NEAR(glm::dot(shown, forward), 1.0f, 1e-4f);
}

// Records the frame number of each run of the waiting action, so the size of ranAt tells how often
// it ran and the entries tell when.
class AfterBlendTest : public ControllerTest {
  protected:
    void Wait(GameCamerasController& controller) {
        controller.ExecuteAfterBlend([this] { ranAt.push_back(engine::Time::FrameCount()); });
    }
    std::vector<uint64_t> ranAt;
};

TEST_F(AfterBlendTest, WithNoBlendTheActionStillWaitsTwoFrames) {
    auto& controller = Build({"Home"});
    controller.SwitchCameraTo(CameraType::Home);
    Frames(2);
    uint64_t start = engine::Time::FrameCount();
    Wait(controller);
    Frames(1);
    EXPECT_TRUE(ranAt.empty());
    Frames(2);
    // Comparing the whole vector checks the frame and the count together: with start at 10 it must
    // hold just 12, though three frames have run by now.
    EXPECT_EQ(ranAt, std::vector<uint64_t>{start + 2});
}

TEST_F(AfterBlendTest, TheActionRunsOnTheFirstFrameTheBrainIsNotBlending) {
    auto& controller = Build({"Home", "Game"}, true, 0.5);
    // The first camera is given two frames to settle, so that the switch to Game has a view to
    // blend from.
    controller.SwitchCameraTo(CameraType::Home);
    Frames(2);
    controller.SwitchCameraTo(CameraType::Game);
    Wait(controller);
    uint64_t settled = 0;
    // The cap of 60 frames is twice the length of the blend, so an action that never comes fails
    // the size check below instead of hanging the test.
    for (int i = 0; i < 60 && ranAt.empty(); ++i) {
        Frames(1);
        if (!settled && !controller.Brain()->IsBlending()) settled = engine::Time::FrameCount();
        if (ranAt.empty()) {
            // Once settled is set the action may stay pending, because it only notices the end of
            // the blend one frame later.
            EXPECT_TRUE(controller.Brain()->IsBlending() || settled) << "frame " << i;
        }
    }
    ASSERT_EQ(ranAt.size(), 1u);
    // Rules out a blend that never began, which would have settled within the first few frames and
    // still passed the check on the order.
    EXPECT_GT(settled, 20u) << "the blend ran for about 30 frames";
    // The blend ends in a frame's Cameras stage; the wait sees it in the next frame's Update.
    EXPECT_EQ(ranAt[0], settled + 1);
    EXPECT_FALSE(log_->Contains("ExecuteAfterBlend")) << "neither timed out nor torn down";
}

TEST_F(AfterBlendTest, ASlowBlendIsLeftAfterTheRealTimeTimeoutWithAWarning) {
    auto& controller = Build({"Home", "Game"}, true, 1.0);
    double now = 0.0;
    // Real time now moves only when the test changes the variable, so running frames can't bring
    // the timeout nearer. It is set before Wait, so the wait is measured from 0.
    controller.SetRealTimeSource([&] { return now; });
    controller.SwitchCameraTo(CameraType::Home);
    Frames(2);
    engine::Time::SetTimeScale(0.01);  // the blend would take 100 s
    controller.SwitchCameraTo(CameraType::Game);
    Wait(controller);
    now = 4.9;
    // Ten frames at 4.9 s show that the limit is not counted in frames.
    Frames(10);
    EXPECT_TRUE(ranAt.empty());
    // Exactly 5.0 is enough, so the limit is inclusive.
    now = 5.0;
    Frames(1);
    EXPECT_EQ(ranAt.size(), 1u);
    // The blend is still going, so the action was released by the timeout and not by the blend's
    // end.
    EXPECT_TRUE(controller.Brain()->IsBlending());
    EXPECT_TRUE(log_->Contains("has not ended after 5 s of real time"));
    // The time scale is global state and would slow down whatever runs after this test.
    engine::Time::SetTimeScale(1.0);
}

TEST_F(AfterBlendTest, TheActionRunsAtOnceWithoutABrainAndWhenTheControllerGoes) {
    {
        auto& controller = Build({"Home"}, false);
        Wait(controller);
        EXPECT_EQ(ranAt.size(), 1u) << "no brain: at once";
        EXPECT_TRUE(log_->Contains("has no camera brain"));
        // Both objects go, and a frame passes, before the second Build, so that the second half
        // works with its own controller and main camera.
        engine::GameObject::Destroy(controller.GetGameObject());
        engine::GameObject::Destroy(*engine::GameObject::Find("Main Camera"));
        Frames(1);
    }
    ranAt.clear();
    auto& controller = Build({"Home", "Game"});
    controller.SwitchCameraTo(CameraType::Game);
    Wait(controller);
    // No frame has run since Wait, and even without a blend the action needs two. The single frame
    // below is too short for the normal path, so the run must come from the teardown.
    engine::GameObject::Destroy(controller.GetGameObject());
    Frames(1);
    EXPECT_EQ(ranAt.size(), 1u) << "released on teardown";
    EXPECT_TRUE(log_->Contains("the camera controller is going"));
}

}  // namespace
}  // namespace rumpus::gameplay::cameras
