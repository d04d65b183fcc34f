#pragma once
// A loose physics object that hits push about (it takes no damage and raises no hit event).
// Needs a Rigidbody on the same object. Field (JSON): "immune" (damage types).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/components/rigidbody.h"
#include "game/gameplay/character/hits/hit_info.h"

namespace rumpus::gameplay::character {

class Pushable : public engine::Component, public IHittable {
  public:
    DamageType immune = DamageType::None;
    engine::Ref<engine::physics::Rigidbody> rb;

    HitEvent& OnHit() override { return onHit_; }
    bool CanTakeHit(const HitInfo& hit) const override { return !Overlaps(immune, hit.damageType); }
    // Makes the body dynamic and pushes it.
    void TakeHit(const HitInfo& hit) override;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override;

  private:
    HitEvent onHit_;  // never raised
};

}  // namespace rumpus::gameplay::character
