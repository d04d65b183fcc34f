#pragma once
// "Gameplay.Props": the scene component types of the level's props; it binds nothing.
#include "game/core/framework/module_installer.h"

namespace rumpus::gameplay::world::props {

class PropsInstaller : public core::TypesOnlyModule {
  public:
    std::string Name() const override { return "Gameplay.Props"; }
    void RegisterComponents() override;
};

}  // namespace rumpus::gameplay::world::props
