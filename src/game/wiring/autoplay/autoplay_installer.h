#pragma once
// "Game.Autoplay": when the command line asks for autoplay, a player that plays the level loop
// by itself through the pointer device (see autoplayer.h). Otherwise it binds nothing.
#include <memory>

#include "game/core/framework/module_installer.h"
#include "game/wiring/autoplay/autoplayer.h"

namespace rumpus::wiring {

class AutoplayInstaller : public core::ModuleInstaller, public core::AutoInstalledModuleAttribute {
  public:
    std::string Name() const override { return "Game.Autoplay"; }
    core::Priority GetPriority() const override { return core::Priority::Low; }
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

  protected:
    void ExecuteAfterBind() override {}
};

// Starts the autoplayer at module start, once the game's services are bound.
class AutoplayInitializer : public core::IModuleInitializer {
  public:
    void Inject(ioc::Resolver& r) override;
    void Prepare() override;

  private:
    ioc::Resolver* resolver_ = nullptr;
};

}  // namespace rumpus::wiring
