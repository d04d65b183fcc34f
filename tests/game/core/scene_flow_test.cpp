/*
 * Plays the game's start sequence through small scene files, up to the point where the Game scene
 * is active. SetUp registers the components, installs a two-module catalogue and writes the
 * scenes; a test then loads its first scene, steps frames until InGame holds and inspects the open
 * scenes and the log. The last two tests take the awaiter and the flow commands out of that
 * sequence and run them on an injector of their own.
 */
#include <gtest/gtest.h>

#include "game/core/coroutiner_context_view.h"
#include "game/core/core_installer.h"
#include "game/core/flow/game_flow_installer.h"
#include "game/core/flow/game_started_awaiter.h"
#include "game/core/flow/scene_commands.h"
#include "game/game_components.h"
#include "support/app_fixture.h"

namespace {

using namespace rumpus::core;

std::vector<ModuleEntry> FlowCatalog() {
    return {ModuleEntry::Of<CoreInstaller>("CoreInstaller"), ModuleEntry::Of<flow::GameFlowInstaller>("GameFlowInstaller")};
}

class SceneFlowTest : public testing_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        rumpus::RegisterGameComponents();
        AppRoot::UseCatalog(FlowCatalog, BuildType::Release);
        WriteContent("Scenes/Splash.json", R"({"objects": [{"name": "InitialSplash", "components": [{"type": "InitialSplash"}]}]})");
        WriteLoader(true);
        WriteContent("Scenes/Game.json", R"({"objects": [
            {"name": "StartSceneLoader", "components": [{"type": "StartSceneLoader"}]},
            {"name": "GameSceneChecker", "components": [{"type": "GameSceneChecker"}]}]})");
        WriteContent("Scenes/Menu.json", R"({"objects": [{"name": "MenuThing"}]})");
    }
    // Joins the JSON from three pieces so that the splash child can be left out. A test that wants
    // the other variant calls this again before loading a scene, replacing the file SetUp wrote.
    void WriteLoader(bool withSplash) {
        WriteContent("Scenes/Loader.json", std::string(R"({"objects": [{"name": "AppRoot", "components": [{"type": "AppRoot"}])") +
                                               (withSplash ? R"(, "children": [{"name": "Splash", "components": [{"type": "SimpleSplash"}]}])" : "") +
                                               "}]}");
    }
    // The checker makes "Game" active as soon as it starts; the sequence ends a few polls later.
    bool RunUntilStarted() {
        // The cap of 300 turns a stuck sequence into a false result instead of an endless run.
        bool reached = engine_->RunUntil([&] { return InGame(); }, 300);
        Frames(10);
        return reached;
    }
    bool InGame() {
        auto& s = engine_->Scenes();
        return s.ActiveScene() && s.ActiveScene()->Name() == "Game";
    }
};

TEST_F(SceneFlowTest, StartingFromSplashEndsWithLoaderAndGameOpenAndGameActive) {
    engine_->Scenes().LoadScene("Splash");
    ASSERT_TRUE(RunUntilStarted());
    // Comparing the whole list also shows that the Splash scene was unloaded.
    EXPECT_EQ(engine_->Scenes().LoadedSceneNames(), (std::vector<std::string>{"Loader", "Game"}));
    EXPECT_FALSE(engine::GameObject::Find("Splash")) << "the splash view was removed";
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log_->Count("AppRoot has not initialized yet"), 0);
}

TEST_F(SceneFlowTest, AnotherOpenSceneIsUnloadedBeforeTheGameLoads) {
    engine_->Scenes().LoadScene("Menu");
    // Additive keeps Menu open beside Splash; otherwise there would be no other scene left for the
    // sequence to unload.
    engine_->Scenes().LoadScene("Splash", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_FALSE(engine_->Scenes().IsLoaded("Menu"));
}

TEST_F(SceneFlowTest, OpeningTheGameSceneFirstRedirectsToSplashOnce) {
    engine_->Scenes().LoadScene("Game");
    // Game is the first scene loaded here, so InGame alone could hold before the redirect. Asking
    // for Loader as well waits for the real start sequence.
    ASSERT_TRUE(engine_->RunUntil([&] { return InGame() && engine_->Scenes().IsLoaded("Loader"); }, 300));
    Frames(10);  // to the end of the start sequence
    // Game gets opened twice, directly and then by the sequence, and only the first opening may
    // log the redirect.
    EXPECT_EQ(log_->Count("AppRoot has not initialized yet, loading Splash"), 1);
    EXPECT_EQ(engine_->Scenes().LoadedSceneNames(), (std::vector<std::string>{"Loader", "Game"}));
}

TEST_F(SceneFlowTest, AMissingSplashViewDoesNotHangTheStart) {
    WriteLoader(false);
    engine_->Scenes().LoadScene("Splash");
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_EQ(log_->Count("No splash view is open"), 1);
    EXPECT_EQ(log_->Count("Splash remove without a splash view: completing at once"), 1);
}

TEST_F(SceneFlowTest, GameStartedAwaiterRunsQueuedActionsOnceAndLaterOnesAtOnce) {
    engine_->Scenes().LoadScene("Splash");
    // Far enough for the root to have an injector, yet early enough that the game has not started,
    // so the first action below is queued and not run at once.
    Frames(3);  // the root has started
    auto* root = engine::GameObject::Find("AppRoot")->GetComponent<AppRoot>();
    auto awaiter = Injector(*root).GetInstance<flow::GameStartedAwaiter>();
    int early = 0, late = 0;
    awaiter->ExecuteAfterGameStarted([&] { ++early; });
    EXPECT_EQ(early, 0);
    ASSERT_TRUE(engine_->RunUntil([&] { return awaiter->GameStarted(); }, 300));
    Frames(10);  // to the end of the start sequence
    EXPECT_EQ(early, 1);
    awaiter->ExecuteAfterGameStarted([&] { ++late; });
    EXPECT_EQ(late, 1);
    // A repeated signal must neither replay the queued action nor the one that ran immediately.
    Injector(*root).GetInstance<flow::GameSceneLoaded>()->Dispatch();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
}

TEST_F(SceneFlowTest, AThrowingAwaitedActionDoesNotRunTwice) {
    ioc::Injector injector;
    // A singleton, so that the awaiter and the test share one signal object; with separate
    // instances the Dispatch below would not reach the awaiter.
    injector.Bind<flow::GameSceneLoaded>().AsSingleton();
    injector.Bind<flow::GameStartedAwaiter>().ToSelf().AsSingleton();
    auto awaiter = injector.GetInstance<flow::GameStartedAwaiter>();
    int runs = 0;
    awaiter->ExecuteAfterGameStarted([&] {
        ++runs;
        throw std::runtime_error("action fault");
    });
    auto signal = injector.GetInstance<flow::GameSceneLoaded>();
    // The exception passes through to whoever dispatches. The second Dispatch neither throws nor
    // raises the count, so the failed action is no longer queued.
    EXPECT_THROW(signal->Dispatch(), std::runtime_error);
    signal->Dispatch();
    EXPECT_EQ(runs, 1);
}

struct Done : ioc::Signal<> {};
struct MarkCommand : ioc::Command {
    // Static because the binder is given only the command's type, which leaves the test no
    // instance to read. It outlives a single test and has to be cleared before use.
    static inline std::vector<uint64_t> marks;  // the frame each mark was made in
    void Execute() override { marks.push_back(engine::Time::FrameCount()); }
};

TEST_F(SceneFlowTest, BackgroundGameLoadingLetsTheSequenceGoOnAtOnceAndWaitFrameHoldsOneFrame) {
    WriteContent("Scenes/Game.json", R"({"objects": [{"name": "Ground"}]})");  // no application in it
    engine_->Scenes().CreateScene("Loader");
    auto& scheduler = engine::GameObject::Create("Scheduler").AddComponent<CoroutinerContextView>();
    ioc::Injector injector;
    // The aliasing constructor with an empty owner gives a shared_ptr that points at the scheduler
    // but never deletes it, since the component belongs to its game object.
    injector.Bind<ICoroutineProvider>().ToValue(std::shared_ptr<ICoroutineProvider>(std::shared_ptr<void>(), &scheduler));
    ioc::CommandBinder binder(injector);
    MarkCommand::marks.clear();
    // The first mark falls in frame 0, during Dispatch itself; the wait then holds the sequence
    // for one frame, so the second mark falls in frame 1.
    binder.Bind<Done>().To<flow::StartGameSceneLoadingCommand>().To<MarkCommand>().To<flow::WaitFrameCommand>().To<MarkCommand>().InSequence();
    injector.GetInstance<Done>()->Dispatch();
    EXPECT_EQ(MarkCommand::marks, std::vector<uint64_t>{0}) << "the sequence went on while the game scene loads";
    EXPECT_FALSE(engine_->Scenes().IsLoaded("Game"));
    Frames(1);
    EXPECT_EQ(MarkCommand::marks, (std::vector<uint64_t>{0, 1}));
    ASSERT_TRUE(engine_->RunUntil([&] { return InGame(); }, 60));
}

}  // namespace
