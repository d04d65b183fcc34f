#pragma once
// One strike on the ground: its warning shows for half a second, then everything hittable in
// its sphere takes a hit straight down, and half a second later the strike is gone.
// Fields (JSON): "damage", "pushForce", "damageType", "radius", "hitMask" (layer names).
#include "engine/async/routine.h"
#include "engine/core/component.h"
#include "engine/physics/layers.h"
#include "game/gameplay/character/hits/hit_info.h"

namespace rumpus::gameplay::weapons {

class AreaHit : public engine::Component {
  public:
    static constexpr double kWarningSeconds = 0.5;
    static constexpr double kFadeSeconds = 0.5;

    int32_t damage = 1;
    float pushForce = 0.0f;
    character::DamageType type = character::DamageType::Normal;
    float radius = 1.0f;
    engine::physics::LayerMask hitMask = engine::physics::kAllLayers;
    character::EntityGroup group = character::EntityGroup::None;

    character::HitInfo Hit() const;
    // Starts the strike's warning, hit and fade on the runner, which outlives the strike.
    void Strike(engine::RoutineRunner& routines);

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    // A strike switched off (its weapon stopped) is over.
    void OnDisable() override;

  private:
    engine::Routine StrikeRoutine();
    void HitAround();

    engine::RoutineRunner* routines_ = nullptr;
};

}  // namespace rumpus::gameplay::weapons
