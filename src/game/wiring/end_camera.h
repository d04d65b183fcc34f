#pragma once
// The close of a level turns the game camera that is current when each step comes.
#include "game/core/framework/injectable_view.h"
#include "game/gameplay/character/cameras/game_cameras_controller.h"
#include "game/gameplay/world/props/i_level_end.h"
#include "ioc/injectable.h"

namespace rumpus::wiring {

class GameEndCamera : public gameplay::world::props::IEndCamera, public ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override;
    void StopLooking() override;
    void ResetLook() override;
    void Rotate(const glm::vec3& forward, double seconds) override;
    std::optional<glm::vec3> Forward() const override;

  private:
    // None when the scene has no cameras (a level shown on its own).
    gameplay::cameras::VirtualCamera* Current() const;

    mutable core::LazyInject<gameplay::cameras::GameCamerasController> cameras_;
};

}  // namespace rumpus::wiring
