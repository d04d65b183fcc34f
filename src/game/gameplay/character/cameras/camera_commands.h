#pragma once
// The three switches of the level loop: home (the menu over the level), game (while playing) and
// end (the level-end sequence). Each points the new camera at the level's character when there is
// one; the game switch holds its sequence until the brain's blend to the game camera is over.
#include <memory>

#include "game/core/framework/injectable_view.h"
#include "game/gameplay/character/cameras/game_cameras_controller.h"
#include "game/gameplay/character/cameras/i_camera_subject.h"
#include "ioc/command.h"

namespace rumpus::gameplay::cameras {

class CameraSwitchCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override;

  protected:
    // The controller's camera of the type, now current; nullptr (after an error line) when the
    // scene has no controller or no camera of the type.
    VirtualCamera* Switch(CameraType type);

    core::LazyInject<GameCamerasController> controller_;
    std::shared_ptr<ICameraSubject> character_;  // empty until the character's side binds one
};

class SwitchToHomeCamera : public CameraSwitchCommand {
  public:
    void Execute() override;
};

class SwitchToEndCamera : public CameraSwitchCommand {
  public:
    void Execute() override;
};

class SwitchToGameCamera : public CameraSwitchCommand {
  public:
    void Execute() override;
};

}  // namespace rumpus::gameplay::cameras
