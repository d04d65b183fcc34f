#pragma once
// The leg that launches one projectile straight ahead per tap, level with the ground.
// Fields (JSON): "shoot" (a transition), "delayBeforeShot", "delayAfterShot" (seconds),
// "shootRange", "rayRadius", "hitMask" (layer names), "throwable" (template path of a
// Throwable), and the shooting leg's fields.
#include <string>

#include "engine/anim/transition.h"
#include "engine/physics/layers.h"
#include "game/gameplay/character/legs/leg_parts.h"
#include "game/gameplay/character/legs/shooting_character_leg.h"

namespace rumpus::gameplay::character {

class AnnihilatorCharacterLeg : public ShootingCharacterLeg {
  public:
    engine::anim::Transition shoot;
    float delayBeforeShot = 0.0f;
    float delayAfterShot = 0.0f;
    float shootRange = 10.0f;
    float rayRadius = 0.5f;
    engine::physics::LayerMask hitMask = engine::physics::kAllLayers;
    std::string throwable;

    float KickTime() const override { return FullDuration(shoot); }
    float KickDistance() const override { return 1.5f; }
    bool HasTarget() const override;

    // Level with the ground along the shoot point's forward.
    glm::vec3 ThrowDirection() const { return LevelDirection(ShootPoint().Forward()); }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    engine::Routine KickSequence(ReadyAgain ready) override;

  private:
    void Launch();
};

}  // namespace rumpus::gameplay::character
