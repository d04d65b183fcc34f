#include "game/gameplay/character/hits/entity.h"

#include <algorithm>

#include "engine/core/template_loader.h"

namespace rumpus::gameplay::character {

bool Entity::CanTakeHit(const HitInfo& hit) const {
    if (Overlaps(immune, hit.damageType)) return false;
    if (isDead_) return false;
    if (stepsSinceLastHit_ < kAcceptWindowSteps) return false;
    // No friendly fire; a hit from nobody in particular hurts everyone.
    if (hit.from != EntityGroup::None && hit.from == group_) return false;
    return true;
}

void Entity::TakeHit(const HitInfo& hit) {
    if (!CanTakeHit(hit)) return;
    health_ = std::max(0, health_ - hit.damage);
    stepsSinceLastHit_ = 0;
    onHit_.Dispatch(hit);
    // Read again: a handler may have healed or reset the entity.
    if (health_ == 0 && !isDead_) Die(hit);
}

void Entity::Die(const HitInfo& hit) {
    isDead_ = true;
    onDeath_.Dispatch(hit);
}

void Entity::Reset() {
    isDead_ = false;
    health_ = health;
}

void Entity::SetMaxHealth(int32_t value) {
    health = value;
    health_ = value;
}

void Entity::Load(const nlohmann::json& fields, engine::LoadContext&) {
    engine::ReadField(fields, "health", health);
    if (auto it = fields.find("immune"); it != fields.end()) immune = DamageTypeFromJson(*it);
}

}  // namespace rumpus::gameplay::character
