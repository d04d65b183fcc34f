#include "game/gameplay/world/level/level_view_provider.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace rumpus::gameplay::world {

void LevelViewProvider::PrepareView() {
    auto* area = levelParent_.Value().AreaInstance();
    level_ = area ? area->GetComponent<RumpusLevel>() : nullptr;
    if (area && !level_) engine::Log::Error("The level area {} has no RumpusLevel on its root", area->AreaId());
}

}  // namespace rumpus::gameplay::world
