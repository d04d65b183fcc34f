#pragma once
// The game's sound service as other subsystems see it (see sounds.h for the muting rules).
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace rumpus::sound {

class ISounds {
  public:
    virtual ~ISounds() = default;
    virtual bool SoundsEnabled() const = 0;
    virtual void SetSoundsEnabled(bool enabled) = 0;
    virtual bool MusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool enabled) = 0;
    virtual void PlayTheme(std::shared_ptr<engine::audio::AudioClip> clip, float volume) = 0;
    // duration below 0 or past the clip's end: the whole clip.
    virtual void PlaySound(std::shared_ptr<engine::audio::AudioClip> clip, float volume, double delay,
                           float pitch, double duration) = 0;
    virtual void Mute(const std::string& reason) = 0;
    virtual void Unmute(const std::string& reason) = 0;
    virtual bool IsMuted() const = 0;
    virtual void ApplySettings(bool music, bool sound) = 0;
};

}  // namespace rumpus::sound
