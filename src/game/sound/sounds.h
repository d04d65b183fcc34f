#pragma once
// Music and one-shot sounds, and the two player switches "local:music" and "local:sound" that
// set the mixer's "music" and "sound" parameters (0 dB on, -80 dB off).
//
// Mute(reason) silences everything in the mixer only, counted per reason: an advertisement and
// a window may mute at once, and sound returns when every reason has unmuted. It never touches
// the stored switches, so a crash while muted cannot leave the player's sound off for good.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "game/core/framework/player_prefs_stored_value.h"
#include "game/sound/i_sounds.h"
#include "game/sound/sounds_view.h"
#include "ioc/injectable.h"

namespace rumpus::sound {

class Sounds : public ISounds, public virtual ioc::Injectable {
  public:
    // The mixer group muted while any reason holds a mute.
    static constexpr const char* kMuteGroup = "Master";

    // Finds the scene's SoundsView; without one every sound is silent (after an error line).
    void PostConstruct() override;

    bool SoundsEnabled() const override { return sound_ && sound_->Value(); }
    void SetSoundsEnabled(bool enabled) override;
    bool MusicEnabled() const override { return music_ && music_->Value(); }
    void SetMusicEnabled(bool enabled) override;
    void PlayTheme(std::shared_ptr<engine::audio::AudioClip> clip, float volume) override;
    void PlaySound(std::shared_ptr<engine::audio::AudioClip> clip, float volume, double delay, float pitch,
                   double duration) override;
    void Mute(const std::string& reason) override;
    void Unmute(const std::string& reason) override;
    bool IsMuted() const override { return !mutes_.empty(); }
    void ApplySettings(bool music, bool sound) override;

  private:
    SoundsView* View();
    static void ApplyParameter(const char* parameter, bool on);

    engine::Ref<SoundsView> view_;
    std::optional<core::PlayerPrefsStoredValue<bool>> music_;
    std::optional<core::PlayerPrefsStoredValue<bool>> sound_;
    std::map<std::string, int> mutes_;  // reason -> mutes not yet undone
};

}  // namespace rumpus::sound
