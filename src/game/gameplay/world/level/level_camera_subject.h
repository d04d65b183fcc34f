#pragma once
// What the phase cameras frame: the character of the level now placed, read afresh each time
// (the level area may have been rebuilt since).
#include <memory>

#include "game/gameplay/character/cameras/i_camera_subject.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::world {

class LevelCameraSubject : public cameras::ICameraSubject, public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override { levelView_ = r.Get<ILevelViewProvider>(); }
    engine::Transform* Root() override;
    engine::Transform* Model() override;
    void SetInputSpace(engine::Transform* space) override;

  private:
    std::shared_ptr<ILevelViewProvider> levelView_;
};

}  // namespace rumpus::gameplay::world
