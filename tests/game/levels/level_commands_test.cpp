// The level loop's own commands over a real level set and scene: the prepare that holds its
// sequence until the level is ready, the load's delayed announcement and its race with a newer
// load, and the end-of-play waits in real time.
#include "game/levels/level_commands.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/framework/module_hooks.h"
#include "game/levels/prefab_level_parent.h"
#include "ioc/command_binder.h"
#include "levels_fixture.h"

namespace rumpus::levels {
namespace {

// Builds a scene with a level parent and records in readyLevels_ the id of each level announced as
// ready. Commands are either made and injected by hand or bound to a signal through commands_.
class LevelCommandsTest : public testing_support::LevelsTest {
  protected:
    void SetUp() override {
        LevelsTest::SetUp();
        core::RegisterGameComponents();
        // One instance for all commands of a test, so that separate loads share it.
        injector_.Bind<LevelLoads>().AsSingleton();
        engine_->Scenes().CreateScene("Game");
        auto& parent = engine::GameObject::Create("Level").AddComponent<PrefabLevelParent>();
        injector_.InjectInto(parent);
        Frames(1);  // the parent offers itself once started
        ready_ = injector_.GetInstance<LevelReadyToStart>()->AddListener(
            [this](const LevelRef& level) { readyLevels_.push_back(level->Config.LevelId); });
    }
    // The ids in the expectations are one behind the number given here: level 2 is "m1" and level
    // 3 is "m2".
    LevelRef LevelOf(int32_t number) { return injector_.GetInstance<ILevelBuilder>()->BuildLevel(number); }

    ioc::CommandBinder commands_{injector_};
    std::vector<std::string> readyLevels_;
    // Declared after readyLevels_ and so destroyed before it, since its listener writes to that
    // list.
    ioc::ScopedConnection ready_;
};

TEST_F(LevelCommandsTest, APrepareThatThrowsLeavesNoListenerWaitingForTheLevel) {
    Provider()->MoveTo(2);
    // Throws from within the dispatch of PrepareLevel, at a point where the command may already be
    // waiting for the ready signal.
    ioc::ScopedConnection broken = injector_.GetInstance<PrepareLevel>()->AddListener(
        [](const LevelRef&) { throw std::runtime_error("the level view is broken"); });
    auto ready = injector_.GetInstance<LevelReadyToStart>();
    // The fixture listens to this signal too, so the count is compared with its earlier value and
    // not with zero.
    const size_t before = ready->ListenerCount();

    PrepareCurrentLevelCommand command;
    injector_.InjectInto(command);
    EXPECT_THROW(command.Execute(), std::runtime_error);
    EXPECT_EQ(ready->ListenerCount(), before) << "a later load must not reach the abandoned command";
    ready->Dispatch(LevelOf(2));
    command.Release();  // a second release, after the abandoned one, is harmless
    EXPECT_FALSE(command.IsRetained());
}

TEST_F(LevelCommandsTest, TheLoadAnnouncesTheLevelAfterItsDelayAndNeverWithinTheDispatch) {
    commands_.Bind<PrepareLevel>().To<LoadLevelCommand>().InSequence();
    auto prepare = injector_.GetInstance<PrepareLevel>();
    struct Case {
        float delay;
        int framesBefore;  // frames that pass with no announcement yet
    };
    // At 60 frames per second 0.5 s is 30 frames: after 29 nothing may have come, and two more
    // pass the limit. With no delay the announcement still waits for a frame, so the check
    // straight after the dispatch holds for both cases.
    for (const Case c : {Case{0.0f, 0}, Case{0.5f, 29}}) {
        SCOPED_TRACE(c.delay);
        readyLevels_.clear();
        configs_->Settings.LevelLoadingDelay = c.delay;
        prepare->Dispatch(LevelOf(2));
        EXPECT_TRUE(readyLevels_.empty());
        Frames(c.framesBefore);
        EXPECT_TRUE(readyLevels_.empty());
        Frames(2);
        EXPECT_EQ(readyLevels_, std::vector<std::string>{"m1"});
    }
}

TEST_F(LevelCommandsTest, ANewerLoadDropsTheAnnouncementOfTheOneBefore) {
    commands_.Bind<PrepareLevel>().To<LoadLevelCommand>().InSequence();
    configs_->Settings.LevelLoadingDelay = 0.5f;
    auto prepare = injector_.GetInstance<PrepareLevel>();
    prepare->Dispatch(LevelOf(2));
    // Ten frames are a third of the delay, so the first load is still waiting when the second
    // begins.
    Frames(10);
    prepare->Dispatch(LevelOf(3));  // a restart while the first one loads
    // Two seconds outlast both delays, so an announcement of the first level would have shown up
    // in the list by now.
    Frames(120);
    EXPECT_EQ(readyLevels_, std::vector<std::string>{"m2"});
}

// Placed after a wait in a sequence, it counts how often the sequence got past that wait. The
// count is static because the binder, not the test, provides the command objects.
struct Released : ioc::Command {
    static inline int count = 0;
    void Execute() override { ++count; }
};

TEST_F(LevelCommandsTest, TheEndOfPlayWaitsRunInRealTimeUnderSlowMotion) {
    commands_.Bind<LevelCompleting>().To<WaitAfterLevelCompletingCommand>().To<Released>().InSequence();
    commands_.Bind<LevelFailing>().To<WaitBeforeLevelFailedCommand>().To<Released>().InSequence();
    configs_->Settings.LevelCompleteDelay = 1.0f;
    configs_->Settings.LevelFailDelay = 0.5f;
    // A wait in scaled time would need ten times the frames, 600 in place of 60 for the first
    // case, and the counts below would stay at zero.
    engine::Time::SetTimeScale(0.1);
    struct Case {
        std::function<void()> dispatch;
        int frames;  // 60 frames a second
    };
    const Case cases[] = {{[this] { Dispatch<LevelCompleting>(); }, 60},
                          {[this] { Dispatch<LevelFailing>(); }, 30}};
    for (const auto& c : cases) {
        Released::count = 0;
        c.dispatch();
        // Two frames short of the delay nothing has run; three more go one past it. For the first
        // case these are frames 58 and 61 around 60.
        Frames(c.frames - 2);
        EXPECT_EQ(Released::count, 0);
        Frames(3);
        EXPECT_EQ(Released::count, 1);
    }
    // The time scale is global, so it is set back for whatever runs next.
    engine::Time::SetTimeScale(1.0);
}

}  // namespace
}  // namespace rumpus::levels
