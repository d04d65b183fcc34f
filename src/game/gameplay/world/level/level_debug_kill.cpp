#include "game/gameplay/world/level/level_debug_kill.h"

#include "game/gameplay/world/level/rumpus_level.h"

namespace rumpus::gameplay::world {

bool LevelDebugKill::KillTarget() {
    auto* level = levelView_->Level();
    auto* target = level ? level->Target() : nullptr;
    if (!target || target->IsDead()) return false;
    character::HitInfo hit;
    hit.damage = target->Health();
    hit.damageType = character::DamageType::Normal;
    // Through the ordinary hit, so the level and the death effects see a death like any other.
    if (!target->CanTakeHit(hit)) return false;
    target->TakeHit(hit);
    return true;
}

}  // namespace rumpus::gameplay::world
