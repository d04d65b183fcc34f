#pragma once
#include "engine/core/ref.h"
#include "game/core/framework/injectable_view.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/gameplay/world/level/rumpus_level.h"
#include "game/levels/prefab_level_parent.h"

namespace rumpus::gameplay::world {

// The level view of the area instance that the level parent holds, taken at each preparation.
class LevelViewProvider : public ILevelViewProvider, public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override { levelParent_ = core::LazyInject<levels::PrefabLevelParent>(r); }
    RumpusLevel* Level() const override { return level_.Get(); }
    void PrepareView() override;

  private:
    core::LazyInject<levels::PrefabLevelParent> levelParent_;
    engine::Ref<RumpusLevel> level_;
};

}  // namespace rumpus::gameplay::world
