#pragma once
// The application's context: finds and orders the module installers, verifies them, installs
// them and dispatches StartApp.
#include <memory>
#include <vector>

#include "game/core/framework/module_discovery.h"
#include "ioc/context.h"

namespace rumpus::core {

class AppRoot;

class AppContext : public ioc::Context {
  public:
    AppContext(AppRoot& root, const std::vector<ModuleEntry>& catalog, BuildType build = CurrentBuildType());

    const std::vector<std::shared_ptr<IModuleInstaller>>& ModuleInstallers() const {
        return moduleInstallers_;
    }
    bool VerificationPassed() const { return verified_; }

  protected:
    void MapBindings() override;
    void Launch() override;

  private:
    bool Verify();
    void Install();

    AppRoot& root_;
    std::vector<std::shared_ptr<IModuleInstaller>> moduleInstallers_;
    bool verified_ = false;
};

}  // namespace rumpus::core
