#pragma once
// A projectile a kick sends back: once, faster (or slower) by speedMultiplier, straight back and
// lifted a little, on the runner of its throw (one never thrown stays put). Only kicks pass CanTakeHit; a
// direct hit (a bullet) repels with any kind. Fields (JSON): "throwable" (object path; the own object's when
// absent), "speedMultiplier".
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/gameplay/character/hands/throwable.h"
#include "game/gameplay/character/hits/hit_info.h"

namespace rumpus::gameplay::hands {

class Repelable : public engine::Component, public character::IHittable {
  public:
    float speedMultiplier = 1.0f;

    character::HitEvent& OnHit() override { return onHit_; }
    bool CanTakeHit(const character::HitInfo& hit) const override {
        return hit.damageType == character::DamageType::Kick;
    }
    void TakeHit(const character::HitInfo& hit) override;
    bool IsRepeled() const { return repeled_; }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    character::HitEvent onHit_;  // never raised: a repel is no hit taken
    engine::Ref<Throwable> throwable_;
    bool repeled_ = false;
};

}  // namespace rumpus::gameplay::hands
