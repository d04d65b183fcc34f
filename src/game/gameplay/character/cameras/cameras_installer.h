#pragma once
// "Gameplay.Cameras": the scene component types of the virtual cameras and the rig that switches between
// them; it binds nothing.
#include "game/core/framework/module_installer.h"

namespace rumpus::gameplay::cameras {

class CamerasInstaller : public core::TypesOnlyModule {
  public:
    std::string Name() const override { return "Gameplay.Cameras"; }
    void RegisterComponents() override;
};

}  // namespace rumpus::gameplay::cameras
