#include "game/gameplay/world/level/level_view_provider.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace rumpus::gameplay::world {

void LevelViewProvider::PrepareView() {
    auto* area = levelParent_.Value().AreaInstance();
    level_ = area ? area->GetComponent<RumpusLevel>() : nullptr;
    // A bare area (a test level, a first draft) has no level to play: nothing walks in it.
    if (area && !level_)
        engine::Log::Warning("The level area {} has no RumpusLevel on its root", area->AreaId());
}

}  // namespace rumpus::gameplay::world
