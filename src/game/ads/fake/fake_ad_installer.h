#pragma once
// "Lodestar.Advertising.FakeAds": the stand-in ads, bound only when no other provider was.
#include "game/core/framework/module_installer.h"

namespace rumpus::ads {

class FakeAdInstaller : public core::ModuleInstaller, public core::AutoInstalledModuleAttribute {
  public:
    core::Priority GetPriority() const override { return core::Priority::Low; }
    std::string Name() const override { return "Lodestar.Advertising.FakeAds"; }
    void RegisterComponents() override;

  protected:
    void ExecuteAfterBind() override;
};

}  // namespace rumpus::ads
