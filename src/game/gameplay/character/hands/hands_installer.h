#pragma once
// "Gameplay.Hands": the scene component types of the hands and what they pick up and throw; it binds nothing.
#include "game/core/framework/module_installer.h"

namespace rumpus::gameplay::hands {

class HandsInstaller : public core::TypesOnlyModule {
  public:
    std::string Name() const override { return "Gameplay.Hands"; }
    void RegisterComponents() override;
};

}  // namespace rumpus::gameplay::hands
