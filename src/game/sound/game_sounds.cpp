/*
 * Forwards authored sounds, music and haptics to the sound and vibration services, loading clips
 * by path on the way. Inject must run before anything else, as every call goes through the
 * pointers it fills.
 */
#include "game/sound/game_sounds.h"

#include "ioc/resolver.h"

namespace rumpus::sound {

void GameSounds::Inject(ioc::Resolver& r) {
    sounds_ = r.Get<ISounds>();
    vibrations_ = r.Get<IVibrations>();
    settings_ = r.Get<SoundSettings>();
}

const SoundSettingsData& GameSounds::Settings() const {
    // A missing asset is logged by the settings; the defaults of a fresh install stand in.
    static const SoundSettingsData defaults;
    // Checked on each call, so callers should not assume the same object is returned once Data
    // changes.
    return settings_->Data ? *settings_->Data : defaults;
}

void GameSounds::PostConstruct() {
    const auto& s = Settings();
    sounds_->ApplySettings(s.musicEnabled, s.soundEnabled);
    vibrations_->ApplySettings(s.vibrationsEnabled);
}

void GameSounds::ListenForGameScene(ioc::Signal<>& gameSceneLoaded) {
    // The music is looked up when the signal fires, not when the listener is added. The lambda
    // holds this, and the connection is kept in a member.
    themeOnLoad_ = gameSceneLoaded.AddListener([this] { Play(Settings().music); });
}

void GameSounds::Tap(const Audio* overrideSound) {
    Play(overrideSound ? *overrideSound : Settings().tap);
    Haptic(Settings().tapVibro);
}

void GameSounds::Play(const Audio& audio) {
    // No delay, and a duration of -1 means the whole clip. Pitch is drawn anew for each play.
    sounds_->PlaySound(LoadClip(audio.clip), audio.volume, 0.0, audio.Pitch(), -1.0);
}

void GameSounds::Play(std::shared_ptr<engine::audio::AudioClip> clip) {
    sounds_->PlaySound(std::move(clip), 1.0f, 0.0, 1.0f, -1.0);
}

void GameSounds::Play(const Music& music) { sounds_->PlayTheme(LoadClip(music.clip), music.volume); }

void GameSounds::Haptic(HapticTypes type) { vibrations_->ImpactOfType(type); }

void GameSounds::Haptic(const Vibration& v) { vibrations_->Impact(v.intensity, v.sharpness); }

void GameSounds::Haptic(const ContinuousVibration& v) {
    vibrations_->Impact(v.intensity, v.sharpness, v.duration);
}

void GameSounds::Haptic(const AdvancedVibration& v) { vibrations_->Impact(v); }

}  // namespace rumpus::sound
