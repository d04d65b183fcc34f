#pragma once
// "Gameplay.Death": the scene component types of the death effects; it binds nothing.
#include "game/core/framework/module_installer.h"

namespace rumpus::gameplay::character {

class DeathInstaller : public core::TypesOnlyModule {
  public:
    std::string Name() const override { return "Gameplay.Death"; }
    void RegisterComponents() override;
};

}  // namespace rumpus::gameplay::character
