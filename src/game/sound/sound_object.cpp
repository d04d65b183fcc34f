/*
 * Starts a one-shot sound and counts down its delay, then its playing time, frame by frame until
 * the object is destroyed.
 */
#include "game/sound/sound_object.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace rumpus::sound {

void SoundObject::Play(double seconds, double delay) {
    auto& source = GetGameObject().AddOrGetComponent<engine::audio::AudioSource>();
    time = seconds;
    removeOnEnd = true;
    delayLeft_ = delay > 0.0 ? delay : 0.0;
    if (delayLeft_ > 0.0)
        source.PlayDelayed(delayLeft_);
    else
        source.Play();
}

void SoundObject::Update() {
    // Sound plays in real time, also in slow motion: its clock is the unscaled one.
    double dt = engine::Time::UnscaledDeltaTime();
    if (delayLeft_ > 0.0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0) return;
        // The part of the frame past the delay counts as playing time: 0.05 s left and a 0.08 s
        // frame give 0.03 s.
        dt = -delayLeft_;
        delayLeft_ = 0.0;
    }
    time -= dt;
    if (!removeOnEnd) return;
    auto* source = GetComponent<engine::audio::AudioSource>();
    if (!source || !source->IsPlaying() || time <= 0.0) engine::GameObject::Destroy(GetGameObject());
}

}  // namespace rumpus::sound
