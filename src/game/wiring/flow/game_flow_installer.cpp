/*
 * Wires the game's flow into the container: component names, the splash, the game-start awaiter
 * and the ten-step start sequence. The order of the steps carries the dependencies: config
 * fetching and save processing begin before the modules start, and their results are applied
 * afterwards. The switch to the game comes only after that, and the splash goes last, so it covers
 * the steps between. The initializer makes sure the awaiter is already listening when the game
 * scene reports itself.
 */
#include "game/wiring/flow/game_flow_installer.h"

#include "engine/core/registry.h"
#include "game/configs/localization/prepare_localization_command.h"
#include "game/configs/module/configs_commands.h"
#include "game/core/framework/start_app.h"
#include "game/core/framework/start_modules_command.h"
#include "game/saves/save_commands.h"
#include "game/sound/game_sounds.h"
#include "game/wiring/flow/fader.h"
#include "game/wiring/flow/game_scene_checker.h"
#include "game/wiring/flow/level_windows.h"
#include "game/wiring/flow/scene_commands.h"
#include "game/wiring/flow/splash.h"
#include "game/wiring/flow/splash_commands.h"

namespace rumpus::wiring {

// Each string is the key its type is registered under, so data that names a component has to use
// the same spelling.
void GameFlowInstaller::RegisterComponents() {
    engine::Registry::Register<SimpleSplash>("SimpleSplash");
    engine::Registry::Register<GameSceneChecker>("GameSceneChecker");
    engine::Registry::Register<InitialSplash>("InitialSplash");
    engine::Registry::Register<Fader>("Fader");
    engine::Registry::Register<HomeWindow>("HomeWindow");
    engine::Registry::Register<GameWindow>("GameWindow");
    engine::Registry::Register<LevelCompletedWindow>("LevelCompletedWindow");
    engine::Registry::Register<LevelFailedWindow>("LevelFailedWindow");
}

void GameFlowInitializer::Inject(ioc::Resolver& r) {
    // Getting the awaiter here makes sure it exists, with its listener added in PostConstruct.
    // Made only after GameSceneLoaded had been dispatched, it would miss the signal and keep
    // queueing actions.
    awaiter_ = r.Get<GameStartedAwaiter>();
    // The game sounds start the theme when the game scene has loaded (a catalog may lack them).
    if (r.IsBound<sound::GameSounds>())
        r.Get<sound::GameSounds>()->ListenForGameScene(*r.Get<GameSceneLoaded>());
}

std::shared_ptr<core::IModuleInitializer> GameFlowInstaller::LogicInitializer() {
    return std::make_shared<GameFlowInitializer>();
}

void GameFlowInstaller::ExecuteAfterBind() {
    InjectionBinder->Bind<ISplash>().To<Splash>().AsSingleton();
    // A singleton because the queue and the started flag live in the instance; a second awaiter
    // would have its own copy of both.
    InjectionBinder->Bind<GameStartedAwaiter>().ToSelf().AsSingleton();
    // Bound only if nothing has bound it yet. The scene checker that dispatches and the awaiter
    // that listens must share one signal object.
    if (!InjectionBinder->IsBound<GameSceneLoaded>()) InjectionBinder->Bind<GameSceneLoaded>().AsSingleton();

    // The start sequence, always whole: a step whose module is missing fails the start with the
    // missing binding's name instead of starting a game without that module.
    CommandBinder->Bind<core::StartApp>()
        .To<configs::PrepareLocalizationCommand>()
        .To<InitSplashCommand>()
        .To<configs::InitConfigsFetchingCommand>()
        .To<saves::StartProcessingSavesCommand>()
        .To<core::StartModulesCommand>()
        .To<configs::ApplyFetchedConfigsCommand>()
        .To<saves::WaitAndApplySaveCommand>()
        .To<saves::TryUnblockSavesCommand>()
        .To<SwitchToGameCommand>()
        .To<RemoveSplashCommand>()
        .InSequence();
}

}  // namespace rumpus::wiring
