#pragma once
// "Game.Rumpus": the game module, installed after every other one. It binds the gameplay and
// meta-game services that have no module of their own (hits, input's joystick, rewards, VIPs, the
// shop's item providers) and the game's signals to their command sequences (signal_catalogue.h);
// those subsystems register their own types (module_catalog.cpp).
#include <memory>

#include "game/configs/i_configs_owner.h"
#include "game/core/framework/module_installer.h"
#include "game/saves/save_converter.h"

namespace rumpus::wiring {

class RumpusInstaller : public core::ModuleInstaller,
                        public core::AutoInstalledModuleAttribute,
                        public configs::IConfigsOwner {
  public:
    core::Priority GetPriority() const override { return core::Priority::Low; }
    std::string Name() const override { return "Game.Rumpus"; }
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;
    void DebugViews(ioc::Resolver& services, core::DebugPages& pages) override;
    void RegisterConfigs(configs::ConfigObjects& objects) const override;
    // The saves module, installed earlier, gives the converter this module adds its step to.
    void Inject(ioc::Resolver& r) override;

  protected:
    void ExecuteAfterBind() override;

  private:
    std::shared_ptr<saves::ISaveConverter> saveConverter_;
};

}  // namespace rumpus::wiring
