/*
 * Wires the level subsystem into the game: component names, stored types, config objects, service
 * bindings, debug pages and hot keys. ExecuteAfterBind binds the services and signals as
 * singletons, so that whoever resolves one shares the same object. LogicInitializer supplies an
 * initializer whose Inject collects the signals and whose Prepare ties three of them to keys, so
 * Inject must run first.
 */
#include "game/levels/level_based_installer.h"

#include "engine/core/registry.h"
#include "game/levels/level_based_configs.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_commands.h"
#include "game/levels/level_config_provider.h"
#include "game/levels/level_save.h"
#include "game/levels/level_signals.h"
#include "game/levels/level_state_tracker.h"
#include "game/levels/prefab_area.h"
#include "game/levels/prefab_level_parent.h"
#include "game/levels/prefab_levels_validator.h"
#include "game/saves/save_types.h"

namespace rumpus::levels {

namespace {

// Expands to one check and one bind for each signal type, left to right; a type that is already
// bound keeps its binding. Both branches of the conditional must be void, hence the cast of the
// binder's result.
template <class... Signals>
void Register(ioc::Injector& injector) {
    ((injector.IsBound<Signals>() ? void() : void(injector.Bind<Signals>().AsSingleton())), ...);
}

}  // namespace

std::shared_ptr<core::IModuleInitializer> LevelBasedInstaller::LogicInitializer() {
    return std::make_shared<LevelBasedInitializer>();
}

void LevelBasedInstaller::DebugViews(ioc::Resolver& services, core::DebugPages& pages) {
    // Both views are bound as singletons in ExecuteAfterBind, so those bindings must be in place
    // by now.
    pages.Add("Levels", services.Get<LevelsValidatorView>());
    pages.Add("Level", services.Get<LevelChooserView>());
}

void LevelBasedInstaller::RegisterComponents() {
    // This is the same text that AreaIdOf looks for as a component's type in area files; renaming
    // it here alone would leave the two out of step.
    engine::Registry::Register<PrefabArea>("PrefabArea");
    engine::Registry::Register<PrefabLevelParent>("PrefabLevelParent");
}

void LevelBasedInstaller::RegisterStoredTypes(saves::SaveTypes& types) const {
    types.Register<LevelSave>({"LevelSave"});
}

void LevelBasedInstaller::RegisterConfigs(configs::ConfigObjects& objects) const {
    objects.Add<LevelBasedConfigs>();
}

void LevelBasedInstaller::ExecuteAfterBind() {
    auto& binder = *InjectionBinder;
    binder.Bind<ILevelBuilder>().To<PrefabLevelBuilder>().AsSingleton();
    binder.Bind<ILevelProvider>().To<LevelProvider>().AsSingleton();
    binder.Bind<ILevelConfigProvider>().To<LevelConfigProvider>().AsSingleton();
    binder.Bind<ILevelsValidator>().To<PrefabLevelsValidator>().AsSingleton();
    binder.Bind<ILevelStateProvider>().To<LevelStateTracker>().AsSingleton();
    binder.Bind<LevelsValidatorView>().AsSingleton();
    binder.Bind<LevelChooserView>().AsSingleton();
    binder.Bind<LevelLoads>().AsSingleton();
    Register<PrepareLevel, LevelReadyToStart, LevelStarted, LevelCompleting, LevelCompleted, LevelFailing,
             LevelFailed, LevelEnded, LevelRestarting, SwitchingToHome, SwitchingToGame, SkippingHome>(
        binder);
}

void LevelBasedInitializer::Inject(ioc::Resolver& r) {
    levelProvider_ = r.Get<ILevelProvider>();
    hotKeys_ = r.Get<input::IDebugHotKeys>();
    stateProvider_ = r.Get<ILevelStateProvider>();
    levelFailing_ = r.Get<LevelFailing>();
    levelCompleting_ = r.Get<LevelCompleting>();
    levelRestarting_ = r.Get<LevelRestarting>();
}

void LevelBasedInitializer::Prepare() {
    // The callbacks hold their own copy of the signal handle instead of capturing this, so they do
    // not reach back into the initializer when a key is pressed.
    hotKeys_->Register("F", "fail the level", [signal = levelFailing_] { signal->Dispatch(); });
    hotKeys_->Register("C", "complete the level", [signal = levelCompleting_] { signal->Dispatch(); });
    hotKeys_->Register("R", "restart the level", [signal = levelRestarting_] { signal->Dispatch(); });
}

}  // namespace rumpus::levels
