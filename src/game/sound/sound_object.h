#pragma once
// One one-shot sound: plays its clip (after an optional real-time delay) and destroys its object
// once the source has stopped or its time is used up. The time counts only from the start of
// the sound, so a delayed sound is not cut before it is heard.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace rumpus::sound {

class SoundObject final : public engine::Component {
  public:
    bool removeOnEnd = false;
    double time = 0.0;  // seconds of sound left

    // Plays the source's clip for `seconds` after `delay` seconds (0 or less: now).
    void Play(double seconds, double delay);
    bool Waiting() const { return delayLeft_ > 0.0; }

  protected:
    void Update() override;

  private:
    double delayLeft_ = 0.0;
};

}  // namespace rumpus::sound
