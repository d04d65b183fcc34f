#pragma once
// "Core.Advertising": the advertiser, its signals, the ad switch and the ad history. The provider
// behind it comes from the provider modules (mediation SDK adapter, or the stand-in ads).
#include "game/configs/i_configs_owner.h"
#include "game/core/framework/module_installer.h"
#include "game/saves/i_stored_types_owner.h"

namespace rumpus::ads {

class AdvertisingInstaller : public core::ModuleInstaller,
                             public core::AutoInstalledModuleAttribute,
                             public saves::IStoredTypesOwner,
                             public configs::IConfigsOwner {
  public:
    std::string Name() const override { return "Core.Advertising"; }
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;
    void RegisterStoredTypes(saves::SaveTypes& types) const override;
    void RegisterConfigs(configs::ConfigObjects& objects) const override;
    void DebugViews(ioc::Resolver& services, core::DebugPages& pages) override;

  protected:
    void ExecuteAfterBind() override;
};

class IAdvertiser;

// Starts the advertiser once every module is bound.
class AdvertisingInitializer : public core::IModuleInitializer {
  public:
    void Inject(ioc::Resolver& r) override;
    void Prepare() override;

  private:
    std::shared_ptr<IAdvertiser> advertiser_;
};

}  // namespace rumpus::ads
