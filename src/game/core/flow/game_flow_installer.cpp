/*
 * Binds the flow's own services, then builds the command chain that StartApp runs. Which optional
 * steps enter the chain depends on what the container holds at that moment, so the saves and
 * configs modules have to be installed before this one.
 */
#include "game/core/flow/game_flow_installer.h"

#include "game/configs/localization/prepare_localization_command.h"
#include "game/configs/module/configs_commands.h"
#include "game/core/flow/scene_commands.h"
#include "game/core/flow/splash_commands.h"
#include "game/core/start_app.h"
#include "game/core/start_modules_command.h"
#include "game/saves/save_commands.h"

namespace rumpus::core::flow {

std::shared_ptr<IModuleInitializer> GameFlowInstaller::LogicInitializer() {
    return std::make_shared<GameFlowInitializer>();
}

void GameFlowInstaller::ExecuteAfterBind() {
    InjectionBinder->Bind<ISplash>().To<Splash>().AsSingleton();
    InjectionBinder->Bind<GameStartedAwaiter>().ToSelf().AsSingleton();
    // An existing binding is kept, so a module installed earlier can supply its own
    // GameSceneLoaded.
    if (!InjectionBinder->IsBound<GameSceneLoaded>()) InjectionBinder->Bind<GameSceneLoaded>().AsSingleton();

    // The start sequence. The steps of other modules stand at their places below; a module that
    // is not installed (a test's smaller catalog) leaves its steps out.
    const bool saves = InjectionBinder->IsBound<saves::SaveHolder>();
    const bool configs = InjectionBinder->IsBound<configs::IConfigurableProvider>();
    // The order of the To calls is the order of the steps. With neither saves nor configs bound
    // the chain is InitSplash, StartModules, SwitchToGame, RemoveSplash.
    auto& start = CommandBinder->Bind<StartApp>();
    if (configs) start.To<configs::PrepareLocalizationCommand>();
    start.To<InitSplashCommand>();
    if (configs) start.To<configs::InitConfigsFetchingCommand>();
    if (saves) start.To<saves::StartProcessingSavesCommand>();
    start.To<StartModulesCommand>();
    if (configs) start.To<configs::ApplyFetchedConfigsCommand>();
    if (saves) start.To<saves::WaitAndApplySaveCommand>().To<saves::TryUnblockSavesCommand>();
    start.To<SwitchToGameCommand>().To<RemoveSplashCommand>().InSequence();
}

}  // namespace rumpus::core::flow
