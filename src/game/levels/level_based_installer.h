#pragma once
// "Game.LevelBased": the level order and progress. Until its services are written it owns only its
// data: the level configuration and the stored level.
#include "game/configs/i_configs_owner.h"
#include "game/core/framework/module_installer.h"
#include "game/saves/i_stored_types_owner.h"

namespace rumpus::levels {

class LevelBasedInstaller : public core::ModuleInstaller,
                            public core::AutoInstalledModuleAttribute,
                            public saves::IStoredTypesOwner,
                            public configs::IConfigsOwner {
  public:
    std::string Name() const override { return "Game.LevelBased"; }
    void RegisterStoredTypes(saves::SaveTypes& types) const override;
    void RegisterConfigs(configs::ConfigObjects& objects) const override;
};

}  // namespace rumpus::levels
