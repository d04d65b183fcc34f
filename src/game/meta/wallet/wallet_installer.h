#pragma once
// "Lodestar.Wallet": the currencies, the wallet and the backpack.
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
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;
    void RegisterComponents() override;
    void RegisterStoredTypes(saves::SaveTypes& types) const override;
    void RegisterConfigs(configs::ConfigObjects& objects) const override;
    void DebugViews(ioc::Resolver& services, core::DebugPages& pages) override;

  protected:
    void ExecuteAfterBind() override;
};

class IWallet;

// Makes the wallet at module start, so that it is registered for the save before it is applied.
class WalletInitializer : public core::IModuleInitializer {
  public:
    void Inject(ioc::Resolver& r) override;
    void Prepare() override {}

  private:
    std::shared_ptr<IWallet> wallet_;
};

}  // namespace rumpus::meta
