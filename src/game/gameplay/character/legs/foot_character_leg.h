#pragma once
// A leg that strikes with the trigger on its foot (the plain kick, the blade, the lightning
// kick): the trigger follows a bone of the leg model, is off between kicks, and a hit through it
// slows time. Its reach is measured once from the foot before the first frame.
// Fields (JSON): "kick" (a transition, "Models/Leg_default#kick"), "root" and "collider" (object
// paths; root defaults to the leg's own object), "kickMask" (layer names), "layer" (the animator
// layer the kick plays on, 0), "colliderBone" (a bone of the leg model that the trigger follows).
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/transition.h"
#include "engine/async/routine.h"
#include "engine/physics/components/collider_component.h"
#include "engine/physics/layers.h"
#include "game/gameplay/character/hits/hit_trigger.h"
#include "game/gameplay/character/legs/character_leg.h"
#include "game/gameplay/character/legs/leg_parts.h"
#include "ioc/connection.h"

namespace engine {
class RoutineRunner;
}

namespace rumpus::gameplay::character {

class FootCharacterLeg : public CharacterLeg {
  public:
    engine::anim::Transition kick;
    engine::physics::LayerMask kickMask = engine::physics::kAllLayers;
    int layer = 0;
    std::string colliderBone;

    void Inject(ioc::Resolver& r) override;
    // The sphere cast ahead, as far and as wide as the foot reaches.
    bool HasTarget() const override;

    float MeasuredKickDistance() const { return reach_.distance; }
    float MeasuredKickRadius() const { return reach_.radius; }
    engine::physics::Collider* FootCollider() const { return collider_.Get(); }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void ViewStarted() override;
    // Called once the reach is measured and the trigger is off; the attack's own start work.
    virtual void FootReady() {}
    void SetFootLive(bool live);
    bool FootLive() const;
    engine::anim::Animator* Animator() const { return LegAnimator(*this); }
    engine::RoutineRunner& Routines() const;

  private:
    std::shared_ptr<engine::RoutineRunner> routines_;
    engine::Ref<engine::Transform> root_;
    engine::Ref<engine::physics::Collider> collider_;
    engine::Ref<HitTrigger> hitTrigger_;
    LegReach reach_;
    ioc::ScopedConnection hitConnection_;
};

}  // namespace rumpus::gameplay::character
