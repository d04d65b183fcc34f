#pragma once
// "Game.LevelBased": level order and configuration, the level provider, the level state and the
// level areas, with the level configuration and the stored level they own.
#include <memory>

#include "game/configs/i_configs_owner.h"
#include "game/core/framework/module_installer.h"
#include "game/input/i_debug_hot_keys.h"
#include "game/levels/level_chooser_view.h"
#include "game/levels/level_provider.h"
#include "game/levels/level_state.h"
#include "game/levels/levels_validator_view.h"
#include "game/saves/i_stored_types_owner.h"

namespace rumpus::levels {

class LevelBasedInstaller : public core::ModuleInstaller,
                            public core::AutoInstalledModuleAttribute,
                            public saves::IStoredTypesOwner,
                            public configs::IConfigsOwner {
  public:
    std::string Name() const override { return "Game.LevelBased"; }
    core::Priority GetPriority() const override { return core::Priority::Simple; }
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;
    void RegisterComponents() override;
    void RegisterStoredTypes(saves::SaveTypes& types) const override;
    void RegisterConfigs(configs::ConfigObjects& objects) const override;
    void DebugViews(ioc::Resolver& services, core::DebugPages& pages) override;

  protected:
    void ExecuteAfterBind() override;
};

// Makes the level provider (with its saved level) and the state tracker (listening from the first
// level signal on) exist from module start, and gives testers keys to end or restart a level:
// C completes, F fails, R restarts.
class LevelBasedInitializer : public core::IModuleInitializer {
  public:
    void Inject(ioc::Resolver& r) override;
    void Prepare() override;

  private:
    std::shared_ptr<ILevelProvider> levelProvider_;
    std::shared_ptr<input::IDebugHotKeys> hotKeys_;
    std::shared_ptr<ILevelStateProvider> stateProvider_;
    std::shared_ptr<LevelFailing> levelFailing_;
    std::shared_ptr<LevelCompleting> levelCompleting_;
    std::shared_ptr<LevelRestarting> levelRestarting_;
};

}  // namespace rumpus::levels
