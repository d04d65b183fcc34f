#include "game/core/flow/game_flow_installer.h"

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
    if (!InjectionBinder->IsBound<GameSceneLoaded>()) InjectionBinder->Bind<GameSceneLoaded>().AsSingleton();

    // The start sequence. The steps of other modules stand at their places below; a module that
    // is not installed (a test's smaller catalog) leaves its steps out.
    const bool saves = InjectionBinder->IsBound<saves::SaveHolder>();
    auto& start = CommandBinder->Bind<StartApp>();
    // localization: PrepareLocalizationCommand
    start.To<InitSplashCommand>();
    // configuration: InitConfigsFetchingCommand
    if (saves) start.To<saves::StartProcessingSavesCommand>();
    start.To<StartModulesCommand>();
    // configuration: ApplyFetchedConfigsCommand
    if (saves) start.To<saves::WaitAndApplySaveCommand>().To<saves::TryUnblockSavesCommand>();
    start.To<SwitchToGameCommand>().To<RemoveSplashCommand>().InSequence();
}

}  // namespace rumpus::core::flow
