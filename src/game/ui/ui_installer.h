/*
 * Declares the module installer that supplies the window UI's component names, injection bindings
 * and debug page.
 */
#pragma once
#include "game/core/framework/module_installer.h"

namespace rumpus::ui {

// "Lodestar.Ui": the window signals and the UiBuilder.
class UiInstaller : public core::ModuleInstaller, public core::AutoInstalledModuleAttribute {
  public:
    std::string Name() const override { return "Lodestar.Ui"; }
    void RegisterComponents() override;
    void DebugViews(ioc::Resolver& services, core::DebugPages& pages) override;

  protected:
    void ExecuteAfterBind() override;
};

}  // namespace rumpus::ui
