#pragma once
// Plays one death effect when its entity dies: the first processor in list order that takes
// the killing hit's damage kind, so a catch-all processor belongs last.
// Fields (JSON): "entity" (object path; default: the Entity on this object or above) and
// "processors" (object paths; each gives the DeathProcessors on that object in their order).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/gameplay/character/hits/death_processor.h"
#include "game/gameplay/character/hits/entity.h"
#include "ioc/connection.h"

namespace rumpus::gameplay::character {

class EntityDeath : public engine::Component {
  public:
    engine::Ref<Entity> entity;
    std::vector<engine::Ref<DeathProcessor>> processors;

    // The processor that would play the effect of this hit, or nullptr.
    DeathProcessor* ChooseProcessor(const HitInfo& hit) const;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnEntityDied(const HitInfo& hit);
    ioc::Connection deathConnection_;
};

}  // namespace rumpus::gameplay::character
