#pragma once
// The game's entry to sound: applies the settings asset's defaults when it is made (module start),
// starts the theme when the game scene has loaded, and plays the authored sounds and haptics.
#include <memory>

#include "game/sound/sound_settings.h"
#include "game/sound/sounds.h"
#include "game/sound/vibrations.h"
#include "ioc/connection.h"
#include "ioc/signal.h"

namespace rumpus::sound {

class GameSounds : public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override;
    void PostConstruct() override;
    // The theme starts when this signal (the game scene has loaded) comes; the flow that owns the
    // signal hands it over at module start.
    void ListenForGameScene(ioc::Signal<>& gameSceneLoaded);

    // overrideSound, or the settings' tap when none; then the tap haptic.
    void Tap(const Audio* overrideSound = nullptr);
    void Play(const Audio& audio);
    void Play(std::shared_ptr<engine::audio::AudioClip> clip);
    void Play(const Music& music);
    void Haptic(HapticTypes type);
    void Haptic(const Vibration& vibration);
    void Haptic(const ContinuousVibration& vibration);
    void Haptic(const AdvancedVibration& vibration);

  private:
    const SoundSettingsData& Settings() const;

    std::shared_ptr<ISounds> sounds_;
    std::shared_ptr<IVibrations> vibrations_;
    std::shared_ptr<SoundSettings> settings_;
    ioc::Connection themeOnLoad_;
};

}  // namespace rumpus::sound
