#pragma once
#include "game/core/framework/module_installer.h"

namespace rumpus::core {

// "Lodestar.Core": the universal user id; the framework's and the shared helpers' components.
class CoreInstaller : public ModuleInstaller, public AutoInstalledModuleAttribute {
  public:
    void RegisterComponents() override;
    Priority GetPriority() const override { return Priority::Highest; }
    std::string Name() const override { return "Lodestar.Core"; }

  protected:
    void ExecuteAfterBind() override;
};

}  // namespace rumpus::core
