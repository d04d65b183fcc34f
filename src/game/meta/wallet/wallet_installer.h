#pragma once
// "Lodestar.Wallet": the currencies and the wallet. Until its services are written it owns only its
// data: the wallet configuration and the stored wallet.
#include "game/configs/i_configs_owner.h"
#include "game/core/framework/module_installer.h"
#include "game/saves/i_stored_types_owner.h"

namespace rumpus::meta {

class WalletInstaller : public core::ModuleInstaller,
                        public core::AutoInstalledModuleAttribute,
                        public saves::IStoredTypesOwner,
                        public configs::IConfigsOwner {
  public:
    std::string Name() const override { return "Lodestar.Wallet"; }
    void RegisterStoredTypes(saves::SaveTypes& types) const override;
    void RegisterConfigs(configs::ConfigObjects& objects) const override;
};

}  // namespace rumpus::meta
