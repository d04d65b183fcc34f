#include "game/gameplay/character/legs/slice_character_leg.h"

#include "game/core/helpers/object_fields.h"

namespace rumpus::gameplay::character {

void SliceCharacterLeg::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    FootCharacterLeg::Load(fields, ctx);
    attackParticle_ =
        core::ReadObjectField<engine::render::ParticleSystem>(fields, "attackParticle", ctx, *this);
}

void SliceCharacterLeg::SwitchAttack(bool on) {
    SetFootLive(on);
    if (auto* particle = attackParticle_.Get()) on ? particle->Play() : particle->Stop();
}

void SliceCharacterLeg::Kick() {
    if (isKicking_) return;
    auto& routines = Routines();
    isKicking_ = true;
    SwitchAttack(false);
    KickPerformed();
    auto play = kick;
    play.events.Add("AttackStart", [this] { SwitchAttack(true); });
    // The clip's end comes in game time: under slow motion it is later than the real-time
    // switch-off, and the blade switched on at "AttackStart" must not stay live after it.
    play.events.AddEnd([this] {
        SwitchAttack(false);
        isKicking_ = false;
    });
    auto* animator = Animator();
    engine::anim::PlayedState state;
    double duration = 0.0;
    if (animator && play.clip) {
        play.fade = 0.1f;
        play.start = engine::anim::StartMode::Restart;
        state = animator->Play(play, layer);
        duration = state.Duration();
    }
    if (switchOff_ && routines.IsRunning(switchOff_)) routines.Stop(switchOff_);
    switchOff_ = routines.Start(SwitchOffAfter(duration, state), engine::Ref<engine::Object>(this),
                                "SliceCharacterLeg");
}

engine::Routine SliceCharacterLeg::SwitchOffAfter(double realSeconds, engine::anim::PlayedState play) {
    co_await engine::WaitSecondsRealtime{realSeconds};
    SwitchAttack(false);
    // A play that is gone (another clip took the layer, or there was none) never reaches its end.
    if (!play.IsValid()) isKicking_ = false;
}

}  // namespace rumpus::gameplay::character
