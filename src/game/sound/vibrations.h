#pragma once
// Haptic feedback behind the player's switch "local:vibrations". This platform has no haptics:
// every impact is counted and the first one logged, so that the calls can be followed.
#include <optional>
#include <string>

#include "game/core/framework/player_prefs_stored_value.h"
#include "game/sound/sound_data.h"

namespace rumpus::sound {

class IVibrations {
  public:
    virtual ~IVibrations() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void ImpactOfType(HapticTypes type) = 0;
    virtual void Impact(float intensity, float sharpness) = 0;
    virtual void Impact(float intensity, float sharpness, double duration) = 0;
    virtual void Impact(const AdvancedVibration& pattern) = 0;
    virtual void ApplySettings(bool enabled) = 0;
};

class Vibrations : public IVibrations {
  public:
    bool Enabled() const override { return enabled_ && enabled_->Value(); }
    void SetEnabled(bool enabled) override;
    void ImpactOfType(HapticTypes type) override;
    void Impact(float intensity, float sharpness) override;
    void Impact(float intensity, float sharpness, double duration) override;
    void Impact(const AdvancedVibration& pattern) override;
    void ApplySettings(bool enabled) override { enabled_.emplace("vibrations", enabled); }

    // Impacts that would have been felt (the switch was on).
    int ImpactCount() const { return impacts_; }

  private:
    void Play(const std::string& what);
    std::optional<core::PlayerPrefsStoredValue<bool>> enabled_;
    int impacts_ = 0;
};

}  // namespace rumpus::sound
