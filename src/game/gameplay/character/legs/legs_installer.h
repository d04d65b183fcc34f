#pragma once
// "Gameplay.Legs": the scene component types of the character's legs; it binds nothing.
#include "game/core/framework/module_installer.h"

namespace rumpus::gameplay::character {

class LegsInstaller : public core::TypesOnlyModule {
  public:
    std::string Name() const override { return "Gameplay.Legs"; }
    void RegisterComponents() override;
};

}  // namespace rumpus::gameplay::character
