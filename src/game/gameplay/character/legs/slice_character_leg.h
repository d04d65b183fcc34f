#pragma once
// The blade kick: the trigger is live from the clip's "AttackStart" event until the clip's end,
// when the leg is ready again. The clip runs in game time, so slow motion stretches the kick;
// the switch-off after the clip's length in real time is only the fallback for a play that
// never reaches its end.
// Fields (JSON): the foot leg's, and "attackParticle" (object path). The damage type (a blade,
// frost) is the hit trigger's own.
#include "engine/render/particle_system.h"
#include "game/gameplay/character/legs/foot_character_leg.h"

namespace rumpus::gameplay::character {

class SliceCharacterLeg : public FootCharacterLeg {
  public:
    float KickTime() const override { return FullDuration(kick); }
    float KickDistance() const override { return MeasuredKickDistance() * 0.7f; }
    bool CanKick() const override { return !isKicking_; }
    void Kick() override;

    bool AttackOn() const { return FootLive(); }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void FootReady() override { SwitchAttack(false); }

  private:
    void SwitchAttack(bool on);
    engine::Routine SwitchOffAfter(double realSeconds, engine::anim::PlayedState play);

    engine::Ref<engine::render::ParticleSystem> attackParticle_;
    bool isKicking_ = false;
    engine::RoutineHandle switchOff_;
};

}  // namespace rumpus::gameplay::character
