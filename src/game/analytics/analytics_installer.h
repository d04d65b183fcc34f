#pragma once
#include "game/core/framework/module_installer.h"

namespace rumpus::analytics {

// "Lodestar.Analytics": the one router, as both IAnalytics and IAnalyticsPlatformRegistry, and
// the vendor SDK surfaces the platform modules adapt (delivered to files and the collector).
class AnalyticsInstaller : public core::ModuleInstaller, public core::AutoInstalledModuleAttribute {
  public:
    core::Priority GetPriority() const override { return core::Priority::High; }
    std::string Name() const override { return "Lodestar.Analytics"; }

  protected:
    void ExecuteAfterBind() override;
};

}  // namespace rumpus::analytics
