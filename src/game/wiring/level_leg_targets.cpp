#include "game/wiring/level_leg_targets.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/gameplay/character/hits/entity.h"
#include "game/gameplay/world/level/rumpus_level.h"

namespace rumpus::wiring {

using gameplay::character::Entity;

void LevelLegTargets::Inject(ioc::Resolver& r) { levels_ = r.Get<gameplay::world::ILevelViewProvider>(); }

std::vector<Entity*> LevelLegTargets::TargetsWithin(const glm::vec3& point, float distance) const {
    std::vector<Entity*> out;
    auto* level = levels_ ? levels_->Level() : nullptr;
    if (!level) return out;
    for (Entity* entity : level->GetGameObject().GetComponentsInChildren<Entity>()) {
        if (entity->IsDead() || entity->Group() != gameplay::character::EntityGroup::Enemy) continue;
        const glm::vec3 d = entity->GetTransform().Position() - point;
        if (glm::dot(d, d) <= distance * distance) out.push_back(entity);
    }
    return out;
}

}  // namespace rumpus::wiring
