#pragma once
// One strike of the lightning leg's chain: a bolt from the start to the target's chest and a
// lightning hit on it, pushing it away from the start (not at all when it stands at the start).
// Fields (JSON): "damage" (2), "pushForce" (100), "bolt" (object path of a LightningBolt; the one
// on this object by default).
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/fx/lightning_bolt.h"
#include "game/core/framework/view.h"
#include "game/gameplay/character/hits/entity.h"

namespace rumpus::gameplay::character {

class Lightning : public core::View {
  public:
    int32_t damage = 2;
    float pushForce = 100.0f;

    HitInfo Hit() const;
    // The bolt from start raised by offset to the target raised by 2, and the hit.
    void Fire(const glm::vec3& start, Entity& target, float offset);
    engine::fx::LightningBolt* Bolt() const;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    engine::Ref<engine::fx::LightningBolt> bolt_;
};

}  // namespace rumpus::gameplay::character
