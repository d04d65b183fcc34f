#pragma once
// "Lodestar.Advertising.ApplovinMax": the mediation SDK adapter, bound only when an SDK back end
// is configured (so that without one the stand-in ads are used).
#include "game/core/framework/module_installer.h"

namespace rumpus::ads {

class ApplovinMaxAdsInstaller : public core::ModuleInstaller, public core::AutoInstalledModuleAttribute {
  public:
    std::string Name() const override { return "Lodestar.Advertising.ApplovinMax"; }

  protected:
    void ExecuteAfterBind() override;
};

}  // namespace rumpus::ads
