#pragma once
// "Gameplay.Enemies": the scene component types of the enemies and their abilities; it binds nothing.
#include "game/core/framework/module_installer.h"

namespace rumpus::gameplay::world::enemies {

class EnemiesInstaller : public core::TypesOnlyModule {
  public:
    std::string Name() const override { return "Gameplay.Enemies"; }
    void RegisterComponents() override;
};

}  // namespace rumpus::gameplay::world::enemies
