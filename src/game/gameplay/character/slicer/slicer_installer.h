#pragma once
// "Gameplay.Slicer": the scene component types of the slicing of hit bodies; it binds nothing.
#include "game/core/framework/module_installer.h"

namespace rumpus::gameplay::character {

class SlicerInstaller : public core::TypesOnlyModule {
  public:
    std::string Name() const override { return "Gameplay.Slicer"; }
    void RegisterComponents() override;
};

}  // namespace rumpus::gameplay::character
