#pragma once
// The plain kick: the foot's trigger is live for the length of the kick clip, played backwards
// from its end on the character's animator, with the leg's pose slightly randomised each time.
// Fields (JSON): the foot leg's, and "kickRandomization" (degrees, 0).
#include <glm/gtc/quaternion.hpp>

#include "game/gameplay/character/legs/foot_character_leg.h"

namespace rumpus::gameplay::character {

class KickCharacterLeg : public FootCharacterLeg {
  public:
    float kickRandomization = 0.0f;

    float KickTime() const override { return kick.clip ? kick.clip->length : 0.0f; }
    float KickDistance() const override { return MeasuredKickDistance() * 0.7f; }
    bool CanKick() const override { return FootCollider() && !FootLive(); }
    void Kick() override;

    glm::quat RestRotation() const { return restRotation_; }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void FootReady() override { restRotation_ = GetTransform().LocalRotation(); }

  private:
    engine::Routine SwitchOffAfter(double seconds);

    glm::quat restRotation_{1, 0, 0, 0};
    engine::RoutineHandle switchOff_;
};

}  // namespace rumpus::gameplay::character
