#pragma once
// "Gameplay.Hits": the scene component types of the entities that take hits and what deals or passes them on;
// it binds nothing.
#include "game/core/framework/module_installer.h"

namespace rumpus::gameplay::character {

class HitsInstaller : public core::TypesOnlyModule {
  public:
    std::string Name() const override { return "Gameplay.Hits"; }
    void RegisterComponents() override;
};

}  // namespace rumpus::gameplay::character
