/*
 * Answers target queries by going from the provider to the level and its rooms at each call, so a
 * newly placed level counts at once.
 */
#include "game/wiring/level_leg_targets.h"

#include "game/gameplay/world/level/room_ordering.h"
#include "game/gameplay/world/level/rumpus_level.h"

namespace rumpus::wiring {

using gameplay::character::Entity;

void LevelLegTargets::Inject(ioc::Resolver& r) { levels_ = r.Get<gameplay::world::ILevelViewProvider>(); }

std::vector<Entity*> LevelLegTargets::TargetsWithin(const engine::Transform& from, float distance) const {
    // Nothing is cached: a stored level pointer could outlive its level. Any null link on the way
    // ends in an empty vector, so callers need no check of their own.
    auto* level = levels_ ? levels_->Level() : nullptr;
    auto* rooms = level ? level->Rooms() : nullptr;
    return rooms ? rooms->GetAllTargets(&from, distance) : std::vector<Entity*>{};
}

}  // namespace rumpus::wiring
