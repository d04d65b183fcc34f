#pragma once
// "Meta.Rewards": the rewards' stored progress and their configuration; it binds nothing.
#include "game/configs/i_configs_owner.h"
#include "game/core/framework/module_installer.h"
#include "game/saves/i_stored_types_owner.h"

namespace rumpus::meta {

class RewardsInstaller : public core::TypesOnlyModule,
                         public saves::IStoredTypesOwner,
                         public configs::IConfigsOwner {
  public:
    std::string Name() const override { return "Meta.Rewards"; }
    void RegisterStoredTypes(saves::SaveTypes& types) const override;
    void RegisterConfigs(configs::ConfigObjects& objects) const override;
};

}  // namespace rumpus::meta
