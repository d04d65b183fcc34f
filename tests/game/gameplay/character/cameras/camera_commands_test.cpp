// The switching commands in a sequence: who the cameras frame, and how long the game switch holds.
#include "game/gameplay/character/cameras/camera_commands.h"

#include <gtest/gtest.h>

#include "cameras_fixture.h"
#include "engine/core/time.h"
#include "ioc/command_binder.h"
#include "ioc/signal.h"

namespace rumpus::gameplay::cameras {
namespace {

struct Go : ioc::Signal<> {};

// Marks the frame in which a sequence got past the switch before it. The list is static and shared
// by all cases, so it is cleared before each measurement.
struct Mark : ioc::Command {
    static inline std::vector<uint64_t> frames;
    void Execute() override { frames.push_back(engine::Time::FrameCount()); }
};

class CommandsTest : public testing_support::CamerasTest {
  public:  // the cases below name Run by member pointer
    void SetUp() override {
        CamerasTest::SetUp();
        Mark::frames.clear();
        // The fake creates game objects in its constructor, so the base SetUp has to run first.
        character_ = std::make_shared<testing_support::FakeCharacter>();
        injector_.Bind<ICameraSubject>().ToValue(character_);
    }
    // Binds Go to the switch followed by Mark and dispatches immediately. Before a second Run in
    // the same test the callers unbind Go, so that the old sequence does not stay bound.
    template <class Switch>
    void Run() {
        binder_.Bind<Go>().template To<Switch>().template To<Mark>().InSequence();
        injector_.GetInstance<Go>()->Dispatch();
    }
    ioc::CommandBinder binder_{injector_};
    std::shared_ptr<testing_support::FakeCharacter> character_;
};

TEST_F(CommandsTest, HomeAndEndFollowAndLookAtTheCharacterAndGoOnAtOnce) {
    struct Case {
        const char* what;
        // A member pointer lets one loop call different instantiations of the Run template.
        void (CommandsTest::*run)();
        CameraType type;
    };
    const Case cases[] = {{"home", &CommandsTest::Run<SwitchToHomeCamera>, CameraType::Home},
                          {"end", &CommandsTest::Run<SwitchToEndCamera>, CameraType::End}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Mark::frames.clear();
        auto& controller = Build({"Home", "Game", "End"});
        (this->*c.run)();
        EXPECT_EQ(Mark::frames.size(), 1u);
        EXPECT_EQ(controller.CurrentCameraType(), c.type);
        auto* rig = controller.CurrentCamera()->Camera();
        EXPECT_EQ(rig->Follow(), character_->Root());
        EXPECT_EQ(rig->LookAt(), character_->Root());
        EXPECT_EQ(character_->inputSpace, nullptr) << "only the game camera steers the model";
        binder_.Unbind<Go>();
        // Removes this round's controller, with a frame to let it go, before the next round builds
        // its own.
        engine::GameObject::Destroy(controller.GetGameObject());
        Frames(1);
    }
}

TEST_F(CommandsTest, TheGameSwitchFramesTheGroupAndHoldsItsSequenceUntilTheBlendEnds) {
    auto& controller = Build({"Home", "Game", "End"}, true, 0.5);
    // Puts the Home camera on first, so the game switch has a camera to blend from.
    Run<SwitchToHomeCamera>();
    Frames(2);
    binder_.Unbind<Go>();
    Mark::frames.clear();
    uint64_t start = engine::Time::FrameCount();
    Run<SwitchToGameCamera>();
    auto* rig = controller.CurrentCamera()->Camera();
    EXPECT_EQ(rig->Follow(), character_->Root());
    EXPECT_EQ(rig->LookAt(), controller.LookAt());
    EXPECT_EQ(character_->inputSpace, &controller.CurrentCamera()->GetTransform());
    EXPECT_EQ(controller.TargetGroup()->WeightOf(*character_->Root()), 1.0f)
        << "an empty group frames the character";
    // Ten frames are about a third of the blend: 0.5 s is 30 frames at 60 per second.
    Frames(10);
    EXPECT_TRUE(Mark::frames.empty()) << "held while blending";
    ASSERT_TRUE(engine_->RunUntil([&] { return !controller.Brain()->IsBlending(); }, 60));
    // Still empty when the brain reports the blend finished; the release comes one frame later.
    EXPECT_TRUE(Mark::frames.empty());
    Frames(1);
    EXPECT_EQ(Mark::frames.size(), 1u) << "released in the frame after the blend ended";
    // Asks for more than 25 frames, a little under the nominal 30, to catch a blend that was cut
    // short without depending on the exact count.
    EXPECT_GT(engine::Time::FrameCount(), start + 25);
}

TEST_F(CommandsTest, WithoutAGameCameraTheGameSwitchSaysSoAndGoesOnAtOnce) {
    Build({"Home", "End"});
    Run<SwitchToGameCamera>();
    // No frame has run since the dispatch, so the missing camera did not hold the sequence even
    // briefly.
    EXPECT_EQ(Mark::frames.size(), 1u);
    EXPECT_TRUE(log_->Contains("The game scene has no Game camera"));
}

TEST_F(CommandsTest, WithoutAControllerTheSwitchesSaySoAndGoOn) {
    // Build is not called here, so there is no controller at all.
    Run<SwitchToGameCamera>();
    EXPECT_EQ(Mark::frames.size(), 1u);
    EXPECT_TRUE(log_->Contains("No Game camera to switch to"));
}

}  // namespace
}  // namespace rumpus::gameplay::cameras
