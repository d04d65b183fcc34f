#pragma once
#include "game/core/framework/module_installer.h"

namespace rumpus::core {

// Game code gets the engine's services (scenes, routines, clock, tweens, physics) from the
// container; only this binding knows where they live. Without a running engine it binds nothing;
// without a physics system it binds no physics.
void BindEngineServices(ioc::Injector& binder);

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
