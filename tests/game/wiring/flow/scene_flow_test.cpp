/*
 * Follows the game's start from the splash scene to the active game scene and checks the scenes,
 * log lines and exit state it leaves. The fixture writes small scenes and installs the module
 * catalog, a test loads a scene, and RunUntilStarted steps frames until the marker command after
 * the last start step has run. Because part of the start state is process-wide, tests with a table
 * call Restart before each case. The last two tests work without the application and bind just the
 * pieces they need on an injector of their own.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "../game_start_fixture.h"
#include "engine/core/application.h"
#include "game/configs/localization/l10n.h"
#include "game/configs/remote/remote_config_settings.h"
#include "game/core/core_installer.h"
#include "game/core/framework/coroutiner_context_view.h"
#include "game/core/framework/module_hooks.h"
#include "game/core/framework/start_app.h"
#include "game/wiring/flow/game_flow_installer.h"
#include "game/wiring/flow/game_started_awaiter.h"
#include "game/wiring/flow/scene_commands.h"
#include "support/app_fixture.h"

namespace {

using namespace rumpus::core;

using wiring_test::FlowCatalog;
using wiring_test::StartEndedCommand;
using SceneFlowTest = wiring_test::GameStartTest;

TEST_F(SceneFlowTest, StartingFromSplashEndsWithLoaderAndGameOpenAndGameActive) {
    engine_->Scenes().LoadScene("Splash");
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_TRUE(InGame());
    // The Splash scene is missing from this list, so it was unloaded on the way, and Loader stays
    // open beside Game.
    EXPECT_EQ(engine_->Scenes().LoadedSceneNames(), (std::vector<std::string>{"Loader", "Game"}));
    EXPECT_FALSE(engine::GameObject::Find("Splash")) << "the splash view was removed";
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log_->Count("AppRoot has not initialized yet"), 0);
}

TEST_F(SceneFlowTest, TheGameModulesBindTheWholeStartSequenceInItsOrder) {
    engine_->Scenes().LoadScene("Splash");
    ASSERT_TRUE(RunUntilStarted());
    auto* root = engine::GameObject::Find("AppRoot")->GetComponent<AppRoot>();
    // Binding the same signal again gives access to the existing binding, so its commands can be
    // read in order after they have run.
    std::vector<std::string> steps =
        root->Context()->GetCommandBinder().Bind<rumpus::core::StartApp>().CommandNames();
    // Guards the next line: pop_back on an empty vector is undefined.
    ASSERT_FALSE(steps.empty());
    steps.pop_back();  // the test's end marker
    EXPECT_EQ(steps,
              (std::vector<std::string>{
                  "rumpus::configs::PrepareLocalizationCommand", "rumpus::wiring::InitSplashCommand",
                  "rumpus::configs::InitConfigsFetchingCommand", "rumpus::saves::StartProcessingSavesCommand",
                  "rumpus::core::StartModulesCommand", "rumpus::configs::ApplyFetchedConfigsCommand",
                  "rumpus::saves::WaitAndApplySaveCommand", "rumpus::saves::TryUnblockSavesCommand",
                  "rumpus::wiring::SwitchToGameCommand", "rumpus::wiring::RemoveSplashCommand"}));
}

TEST_F(SceneFlowTest, AStartWithoutAModuleOfTheSequenceFailsLoudly) {
    const struct Case {
        const char* leftOut;
        // Matched as a part of a log line, so the second text can stop at "named", before the name
        // itself.
        const char* missing;  // the first binding a step of the sequence cannot find
    } cases[] = {
        {"SavesInstaller", "No binding for type 'rumpus::saves::SavePipeline'"},
        {"ConfigsModuleInstaller", "No binding for type 'rumpus::configs::IConfigFetcher' named"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leftOut);
        // Restart takes a function, not a list, so the catalog is built when it is asked for. The
        // captured case lives until the end of this loop pass, which covers that call.
        Restart([&c] {
            auto catalog = FlowCatalog();
            std::erase_if(catalog, [&c](const ModuleEntry& e) { return e.typeName == c.leftOut; });
            return catalog;
        });
        engine_->Scenes().LoadScene("Splash");
        // A fixed number of frames, because RunUntilStarted waits for a marker that a failed start
        // never reaches.
        Frames(30);
        EXPECT_EQ(log_->Count(std::string("Start-up failed: ") + c.missing), 1);
        // The failure has to end the process with code 1, not leave it running on a splash screen.
        EXPECT_TRUE(engine::Application::QuitRequested());
        EXPECT_EQ(engine::Application::ExitCode(), 1);
        EXPECT_EQ(StartEndedCommand::ended, 0);
        EXPECT_FALSE(engine_->Scenes().IsLoaded("Game")) << "no game starts without the module";
    }
}

TEST_F(SceneFlowTest, AnotherOpenSceneIsUnloadedBeforeTheGameLoads) {
    engine_->Scenes().LoadScene("Menu");
    // Additive keeps Menu open. A single load would close it by itself, and the start sequence
    // would have nothing to unload.
    engine_->Scenes().LoadScene("Splash", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_FALSE(engine_->Scenes().IsLoaded("Menu"));
}

TEST_F(SceneFlowTest, ASceneOpenedFirstRedirectsToSplashOnceAndNotWhileSplashIsOpen) {
    // A second scene with its own start-scene loader, as every scene of a level editor has.
    WriteContent("Scenes/Tools.json",
                 R"({"objects": [{"name": "ToolsLoader", "components": [{"type": "StartSceneLoader"}]}]})");
    const struct Case {
        const char* name;
        std::vector<std::string> opened;  // in one frame, before anything has started
        int redirects;
    } cases[] = {
        {"the game scene first", {"Game"}, 1},
        {"two scenes with a loader at once", {"Game", "Tools"}, 1},
        {"beside the open splash scene", {"Splash", "Game"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears the log and the loader's process-wide state, so the counts below belong to
        // this case alone.
        Restart(FlowCatalog);
        // The first scene replaces what is open and the others join it in the same frame, so every
        // loader in the case meets an application that has not started.
        for (const auto& scene : c.opened)
            engine_->Scenes().LoadScene(scene, scene == c.opened.front() ? engine::LoadSceneMode::Single
                                                                         : engine::LoadSceneMode::Additive);
        ASSERT_TRUE(RunUntilStarted());
        // For Game and Tools together the expected count is 1: the second loader must notice that
        // a redirect is already under way.
        EXPECT_EQ(log_->Count("AppRoot has not initialized yet, loading Splash"), c.redirects);
        EXPECT_EQ(log_->Count("A second AppRoot"), 0) << "the application started once";
        EXPECT_EQ(engine_->Scenes().LoadedSceneNames(), (std::vector<std::string>{"Loader", "Game"}));
    }
}

TEST_F(SceneFlowTest, AMissingSplashViewDoesNotHangTheStart) {
    // Replaces the loader scene written by SetUp with one that has no SimpleSplash, and must come
    // before the load.
    WriteLoader(false);
    engine_->Scenes().LoadScene("Splash");
    ASSERT_TRUE(RunUntilStarted()) << "the start sequence ran to its end";
    // Both splash steps have to cope: showing reports the missing view, and removing completes at
    // once so the sequence is not held.
    EXPECT_EQ(log_->Count("No splash view is open"), 1);
    EXPECT_EQ(log_->Count("Splash remove without a splash view: completing at once"), 1);
}

TEST_F(SceneFlowTest, GameStartedAwaiterRunsQueuedActionsOnceAndLaterOnesAtOnce) {
    engine_->Scenes().LoadScene("Splash");
    // Far enough for the container to exist, but before the game scene has loaded, so the first
    // action is queued.
    Frames(3);  // the root has started
    auto* root = engine::GameObject::Find("AppRoot")->GetComponent<AppRoot>();
    auto awaiter = Injector(*root).GetInstance<rumpus::wiring::GameStartedAwaiter>();
    int early = 0, late = 0;
    awaiter->ExecuteAfterGameStarted([&] { ++early; });
    EXPECT_EQ(early, 0);
    ASSERT_TRUE(engine_->RunUntil([&] { return awaiter->GameStarted(); }, 300));
    Frames(10);  // to the end of the start sequence
    EXPECT_EQ(early, 1);
    awaiter->ExecuteAfterGameStarted([&] { ++late; });
    // No frame is stepped after the call, so the late action must have run inside it.
    EXPECT_EQ(late, 1);
    // A second signal must find an empty queue: early and late both stay at 1.
    Injector(*root).GetInstance<rumpus::wiring::GameSceneLoaded>()->Dispatch();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
}

TEST_F(SceneFlowTest, AThrowingAwaitedActionIsLoggedAndTheOthersStillRunOnce) {
    ioc::Injector injector;
    injector.Bind<rumpus::wiring::GameSceneLoaded>().AsSingleton();
    injector.Bind<rumpus::wiring::GameStartedAwaiter>().ToSelf().AsSingleton();
    auto awaiter = injector.GetInstance<rumpus::wiring::GameStartedAwaiter>();
    std::vector<std::string> runs;
    awaiter->ExecuteAfterGameStarted([&] {
        // Recorded before the throw, so the list shows that the action ran even though it failed.
        runs.push_back("standard");
        throw std::runtime_error("action fault");
    });
    awaiter->ExecuteAfterGameStarted([&] {
        runs.push_back("non-standard");
        // An int is not a std::exception, so this takes the path for unknown exceptions, which has
        // no message to log.
        throw 42;
    });
    awaiter->ExecuteAfterGameStarted([&] { runs.push_back("fine"); });
    auto signal = injector.GetInstance<rumpus::wiring::GameSceneLoaded>();
    EXPECT_NO_THROW(signal->Dispatch());
    // The actions that threw must not be kept for another try either, so the list stays at three
    // entries.
    signal->Dispatch();
    EXPECT_EQ(runs, (std::vector<std::string>{"standard", "non-standard", "fine"}));
    EXPECT_EQ(log_->Count("Exception in an action waiting for the game start: action fault"), 1);
    EXPECT_EQ(log_->Count("Unknown exception in an action waiting for the game start"), 1);
}

struct Done : ioc::Signal<> {};
// Notes the frame in which a step of the sequence runs, which shows whether the step before it
// held the sequence. The list is static because the binder creates the commands.
struct MarkCommand : ioc::Command {
    static inline std::vector<uint64_t> marks;  // the frame each mark was made in
    void Execute() override { marks.push_back(engine::Time::FrameCount()); }
};

TEST_F(SceneFlowTest, BackgroundGameLoadingLetsTheSequenceGoOnAtOnceAndWaitFrameHoldsOneFrame) {
    WriteContent("Scenes/Game.json", R"({"objects": [{"name": "Ground"}]})");  // no application in it
    engine_->Scenes().CreateScene("Loader");
    auto& scheduler = engine::GameObject::Create("Scheduler").AddComponent<CoroutinerContextView>();
    ioc::Injector injector;
    // An aliasing shared_ptr with an empty owner: it points at the scheduler without owning it.
    // The component belongs to its game object and must not be deleted a second time through the
    // injector.
    injector.Bind<ICoroutineProvider>().ToValue(
        std::shared_ptr<ICoroutineProvider>(std::shared_ptr<void>(), &scheduler));
    rumpus::core::BindEngineServices(injector);
    ioc::CommandBinder binder(injector);
    MarkCommand::marks.clear();
    // The same command twice, once after each step under test: the first mark shows that loading
    // does not hold the sequence, the second how long WaitFrameCommand does.
    binder.Bind<Done>()
        .To<rumpus::wiring::StartGameSceneLoadingCommand>()
        .To<MarkCommand>()
        .To<rumpus::wiring::WaitFrameCommand>()
        .To<MarkCommand>()
        .InSequence();
    injector.GetInstance<Done>()->Dispatch();
    // No frame has been stepped yet, so a mark of 0 means the command ran within Dispatch itself.
    EXPECT_EQ(MarkCommand::marks, std::vector<uint64_t>{0})
        << "the sequence went on while the game scene loads";
    EXPECT_FALSE(engine_->Scenes().IsLoaded("Game"));
    Frames(1);
    // One step gives the second mark in frame 1, so the wait lasted exactly one frame.
    EXPECT_EQ(MarkCommand::marks, (std::vector<uint64_t>{0, 1}));
    // The load that was left running must still finish and make Game the active scene.
    ASSERT_TRUE(engine_->RunUntil([&] { return InGame(); }, 60));
}

}  // namespace
