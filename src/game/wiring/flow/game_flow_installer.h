#pragma once
#include <memory>

#include "game/core/framework/module_installer.h"
#include "game/wiring/flow/game_started_awaiter.h"

namespace rumpus::wiring {

// "Game.Flow": the scenes, the splash and the start sequence bound to core::StartApp.
class GameFlowInstaller : public core::ModuleInstaller, public core::AutoInstalledModuleAttribute {
  public:
    std::string Name() const override { return "Game.Flow"; }
    void RegisterComponents() override;
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

  protected:
    void ExecuteAfterBind() override;
};

// Makes the awaiter exist, and listen, from the module start on.
class GameFlowInitializer : public core::IModuleInitializer {
  public:
    void Inject(ioc::Resolver& r) override;
    void Prepare() override {}

  private:
    std::shared_ptr<GameStartedAwaiter> awaiter_;
};

}  // namespace rumpus::wiring
