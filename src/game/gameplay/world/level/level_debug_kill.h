#pragma once
// Kills the rails' target of the level now placed with one hit of all its health.
#include <memory>

#include "game/gameplay/world/level/i_debug_kill.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::world {

class LevelDebugKill : public IDebugKill, public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override { levelView_ = r.Get<ILevelViewProvider>(); }
    bool KillTarget() override;

  private:
    std::shared_ptr<ILevelViewProvider> levelView_;
};

}  // namespace rumpus::gameplay::world
