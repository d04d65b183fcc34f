#pragma once
// The ranged legs' targets from the level now placed: what its rooms offer within the distance;
// nothing while no level (or one without rooms) is placed.
#include <memory>

#include "game/gameplay/character/legs/i_leg_targets.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace rumpus::wiring {

class LevelLegTargets : public gameplay::character::ILegTargets, public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override;
    std::vector<gameplay::character::Entity*> TargetsWithin(const engine::Transform& from,
                                                            float distance) const override;

  private:
    std::shared_ptr<gameplay::world::ILevelViewProvider> levels_;
};

}  // namespace rumpus::wiring
