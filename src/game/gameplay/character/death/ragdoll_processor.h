#pragma once
// Dies by falling as a ragdoll, thrown by the killing hit.
// Fields (JSON): "damageType" (damage types), "ragdoll" (object path; default: the Ragdoll on
// this object or above).
#include "engine/core/ref.h"
#include "game/gameplay/character/death/ragdoll.h"
#include "game/gameplay/character/hits/death_processor.h"

namespace rumpus::gameplay::character {

class RagdollProcessor : public DeathProcessor {
  public:
    engine::Ref<Ragdoll> ragdoll;

    void Process(Entity& entity, const HitInfo& hit) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

}  // namespace rumpus::gameplay::character
