#pragma once
// A death effect (ragdoll, slice, freeze, ...): a view, so effects can be injected. It takes the
// deaths whose damage kind is in its set. Field (JSON): "damageType" (damage types).
#include "game/core/framework/view.h"
#include "game/gameplay/character/hits/hit_info.h"

namespace rumpus::gameplay::character {

class Entity;

class DeathProcessor : public core::View {
  public:
    DamageType damageType = DamageType::None;

    bool CanProcess(const HitInfo& hit) const { return Overlaps(damageType, hit.damageType); }
    virtual void Process(Entity& entity, const HitInfo& hit) = 0;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

}  // namespace rumpus::gameplay::character
