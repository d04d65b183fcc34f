#pragma once
// "Gameplay.Level": the scene component types of the level's rooms, points of interest and views; it binds
// nothing.
#include "game/core/framework/module_installer.h"

namespace rumpus::gameplay::world {

class LevelInstaller : public core::TypesOnlyModule {
  public:
    std::string Name() const override { return "Gameplay.Level"; }
    void RegisterComponents() override;
};

}  // namespace rumpus::gameplay::world
