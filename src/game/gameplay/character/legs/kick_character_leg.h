#pragma once
// The plain kick: the foot's trigger is live for the length of the kick clip, played backwards
// from its end on the character's animator, with the leg's pose slightly randomised each time.
// Fields (JSON): "kick" (a transition, "Models/Player#kick"), "kickRandomization" (degrees, 0),
// "root" and "collider" (object paths; root defaults to the leg's own object), "kickMask"
// (layer names), "layer" (the animator layer the kick plays on, 0), "colliderBone" (a bone of the
// leg model that the foot trigger follows).
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/transition.h"
#include "engine/async/routine.h"
#include "engine/physics/components/collider_component.h"
#include "engine/physics/layers.h"
#include "game/gameplay/character/hits/hit_trigger.h"
#include "game/gameplay/character/legs/character_leg.h"
#include "ioc/connection.h"

namespace rumpus::gameplay::character {

class KickCharacterLeg : public CharacterLeg {
  public:
    engine::anim::Transition kick;
    float kickRandomization = 0.0f;
    engine::physics::LayerMask kickMask = engine::physics::kAllLayers;
    int layer = 0;
    std::string colliderBone;  // the bone the foot trigger is attached to when the leg starts

    float KickTime() const override;
    float KickDistance() const override { return kickDistance_ * 0.7f; }
    bool HasTarget() const override;
    bool CanKick() const override;
    void Kick() override;

    float MeasuredKickDistance() const { return kickDistance_; }
    float MeasuredKickRadius() const { return kickRadius_; }
    glm::quat RestRotation() const { return restRotation_; }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void ViewStarted() override;

  private:
    engine::Routine SwitchOffAfter(double seconds);
    void Measure();
    // The leg model's own animator, else the character's.
    engine::anim::Animator* LegAnimator() const;

    engine::Ref<engine::Transform> root_;
    engine::Ref<engine::physics::Collider> collider_;
    engine::Ref<HitTrigger> hitTrigger_;
    glm::quat restRotation_{1, 0, 0, 0};
    float kickDistance_ = 0.0f;
    float kickRadius_ = 0.0f;
    ioc::ScopedConnection hitConnection_;
    engine::RoutineHandle switchOff_;
};

}  // namespace rumpus::gameplay::character
