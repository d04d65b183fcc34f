#pragma once
// "Game.Rumpus": the game module, which binds the gameplay and the meta-game parts that have no
// module of their own (hits, rewards, VIPs, the shop's item providers). Until their services are
// written it owns only their data: their components, configurations and stored shapes.
#include "game/configs/i_configs_owner.h"
#include "game/core/framework/module_installer.h"
#include "game/saves/i_stored_types_owner.h"

namespace rumpus::wiring {

class RumpusInstaller : public core::ModuleInstaller,
                        public core::AutoInstalledModuleAttribute,
                        public saves::IStoredTypesOwner,
                        public configs::IConfigsOwner {
  public:
    core::Priority GetPriority() const override { return core::Priority::Low; }
    std::string Name() const override { return "Game.Rumpus"; }
    void RegisterComponents() override;
    void RegisterStoredTypes(saves::SaveTypes& types) const override;
    void RegisterConfigs(configs::ConfigObjects& objects) const override;

  protected:
    void ExecuteAfterBind() override;
};

}  // namespace rumpus::wiring
