#pragma once
// "Core.Advertising": the advertiser. Until its services are written it owns only its data: the
// interstitial configuration and the stored ad records.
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
    void RegisterStoredTypes(saves::SaveTypes& types) const override;
    void RegisterConfigs(configs::ConfigObjects& objects) const override;
};

}  // namespace rumpus::ads
