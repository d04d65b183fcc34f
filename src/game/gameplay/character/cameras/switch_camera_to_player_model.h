#pragma once
// A trigger volume on the way to the level's end: the first collider to enter it makes the
// current camera follow the character's model instead of its root (the model is what walks into
// the end lift). It fires once.
#include <memory>

#include "engine/core/ref.h"
#include "game/core/framework/injectable_view.h"
#include "game/core/helpers/physics_relays.h"
#include "game/gameplay/character/cameras/game_cameras_controller.h"
#include "game/gameplay/character/cameras/i_camera_subject.h"

namespace rumpus::gameplay::cameras {

class SwitchCameraToPlayerModel : public core::View {
  public:
    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    bool HasFired() const { return fired_; }

  protected:
    void ViewStarted() override;
    void OnDestroy() override;

  private:
    void OnEnter();

    core::LazyInject<GameCamerasController> controller_;
    std::shared_ptr<ICameraSubject> character_;
    engine::Ref<core::TriggerSource> source_;
    bool fired_ = false;
};

}  // namespace rumpus::gameplay::cameras
