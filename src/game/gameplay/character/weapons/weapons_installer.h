#pragma once
// "Gameplay.Weapons": the scene component types of the weapons and their shots; it binds nothing.
#include "game/core/framework/module_installer.h"

namespace rumpus::gameplay::weapons {

class WeaponsInstaller : public core::TypesOnlyModule {
  public:
    std::string Name() const override { return "Gameplay.Weapons"; }
    void RegisterComponents() override;
};

}  // namespace rumpus::gameplay::weapons
