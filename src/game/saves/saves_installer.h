#pragma once
#include "game/core/framework/module_installer.h"
#include "game/saves/save_debug_view.h"
#include "game/saves/save_scheduler.h"

namespace rumpus::saves {

// "Lodestar.Saves": the save format and pipeline. Its check at installation covers the
// serialization version asset and the save key material.
class SavesInstaller : public core::ModuleInstaller, public core::AutoInstalledModuleAttribute {
  public:
    std::string Name() const override { return "Lodestar.Saves"; }
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;
    void DebugViews(ioc::Resolver& services, core::DebugPages& pages) override;

  protected:
    std::vector<core::ModuleVerificationResult> FindModuleErrors() override;
    void ExecuteAfterBind() override;
};

// Makes the scheduler exist, and listen, from the module start on.
class SavesInitializer : public core::IModuleInitializer {
  public:
    void Inject(ioc::Resolver& r) override { scheduler_ = r.Get<SaveScheduler>(); }
    void Prepare() override {}

  private:
    std::shared_ptr<SaveScheduler> scheduler_;
};

}  // namespace rumpus::saves
