/*
 * Registers the camera component types under names written out as strings, apart from the class
 * names, so renaming a class here does not change the name it is registered under.
 */
#include "game/gameplay/character/cameras/cameras_installer.h"

#include "engine/core/registry.h"
#include "game/gameplay/character/cameras/game_cameras_controller.h"
#include "game/gameplay/character/cameras/switch_camera_to_player_model.h"
#include "game/gameplay/character/cameras/virtual_camera.h"

namespace rumpus::gameplay::cameras {

void CamerasInstaller::RegisterComponents() {
    using engine::Registry;
    Registry::Register<VirtualCamera>("VirtualCamera");
    Registry::Register<GameCamerasController>("GameCamerasController");
    Registry::Register<SwitchCameraToPlayerModel>("SwitchCameraToPlayerModel");
}

}  // namespace rumpus::gameplay::cameras
