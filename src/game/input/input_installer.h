#pragma once
#include "game/core/framework/module_installer.h"

namespace rumpus::input {

// "Hollowmere.Input": the shared touch input, the player's tap modes and the debug hot keys.
class InputInstaller : public core::ModuleInstaller, public core::AutoInstalledModuleAttribute {
  public:
    std::string Name() const override { return "Hollowmere.Input"; }
    void RegisterComponents() override;
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;
    void DebugViews(ioc::Resolver& services, core::DebugPages& pages) override;

  protected:
    void ExecuteAfterBind() override;
};

// The module's start step: nothing to prepare.
class InputInitializer : public core::IModuleInitializer {
  public:
    void Prepare() override {}
};

}  // namespace rumpus::input
