#pragma once
#include <memory>

#include "game/core/flow/game_started_awaiter.h"
#include "game/core/module_installer.h"

namespace rumpus::core::flow {

// "Game.Flow": the scenes, the splash and the start sequence bound to StartApp.
class GameFlowInstaller : public ModuleInstaller, public AutoInstalledModuleAttribute {
  public:
    std::string Name() const override { return "Game.Flow"; }
    std::shared_ptr<IModuleInitializer> LogicInitializer() override;

  protected:
    void ExecuteAfterBind() override;
};

// Makes the awaiter exist, and listen, from the module start on.
class GameFlowInitializer : public IModuleInitializer {
  public:
    void Inject(ioc::Resolver& r) override { awaiter_ = r.Get<GameStartedAwaiter>(); }
    void Prepare() override {}

  private:
    std::shared_ptr<GameStartedAwaiter> awaiter_;
};

}  // namespace rumpus::core::flow
