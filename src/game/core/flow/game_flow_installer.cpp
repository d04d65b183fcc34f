#include "game/core/flow/game_flow_installer.h"

#include "game/core/flow/scene_commands.h"
#include "game/core/flow/splash_commands.h"
#include "game/core/start_app.h"
#include "game/core/start_modules_command.h"

namespace rumpus::core::flow {

std::shared_ptr<IModuleInitializer> GameFlowInstaller::LogicInitializer() {
    return std::make_shared<GameFlowInitializer>();
}

void GameFlowInstaller::ExecuteAfterBind() {
    InjectionBinder->Bind<ISplash>().To<Splash>().AsSingleton();
    InjectionBinder->Bind<GameStartedAwaiter>().ToSelf().AsSingleton();
    if (!InjectionBinder->IsBound<GameSceneLoaded>()) InjectionBinder->Bind<GameSceneLoaded>().AsSingleton();

    // The start sequence. The steps of other modules stand at their places below.
    CommandBinder->Bind<StartApp>()
        // localization: PrepareLocalizationCommand
        .To<InitSplashCommand>()
        // configuration: InitConfigsFetchingCommand
        // saves: StartProcessingSavesCommand
        .To<StartModulesCommand>()
        // configuration: ApplyFetchedConfigsCommand
        // saves: WaitAndApplySaveCommand, TryUnblockSavesCommand
        .To<SwitchToGameCommand>()
        .To<RemoveSplashCommand>()
        .InSequence();
}

}  // namespace rumpus::core::flow
