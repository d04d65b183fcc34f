#pragma once
// "Gameplay.Movement": the scene component types of the character, its movement, its input and its IK; it
// binds nothing.
#include "game/core/framework/module_installer.h"

namespace rumpus::gameplay::character {

class MovementInstaller : public core::TypesOnlyModule {
  public:
    std::string Name() const override { return "Gameplay.Movement"; }
    void RegisterComponents() override;
};

}  // namespace rumpus::gameplay::character
