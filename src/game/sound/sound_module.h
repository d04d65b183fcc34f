#pragma once
#include <memory>

#include "game/core/framework/module_installer.h"
#include "game/sound/game_sounds.h"

namespace rumpus::sound {

// "Lodestar.Sound": sounds, vibrations, their settings and SettingsChanged.
class SoundModule : public core::ModuleInstaller, public core::AutoInstalledModuleAttribute {
  public:
    std::string Name() const override { return "Lodestar.Sound"; }
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;
    void RegisterComponents() override;
    void DebugViews(ioc::Resolver& services, core::DebugPages& pages) override;

  protected:
    void ExecuteAfterBind() override;
};

// Makes GameSounds at module start, so the switches are applied and the theme waits for the
// game scene from then on.
class SoundInitializer : public core::IModuleInitializer {
  public:
    void Inject(ioc::Resolver& r) override;
    void Prepare() override {}

  private:
    std::shared_ptr<GameSounds> sounds_;
};

}  // namespace rumpus::sound
