#pragma once
// A toggle bound to a setting. With `inverted` (the default: the toggle reads "off" when ticked)
// the toggle shows the negated setting and a change is negated before it is applied.
#include <memory>

#include "game/core/framework/view.h"
#include "game/sound/settings_changed.h"
#include "game/sound/sounds.h"
#include "game/sound/vibrations.h"

namespace rumpus::sound {

class ToggleAction : public core::View {
  public:
    bool inverted = true;

    // Fields: inverted.
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void ViewStarted() override;
    virtual bool InitialState() const = 0;
    virtual void OnValueChanged(bool value) = 0;
};

// A switch of the sound settings, announced with SettingsChanged(name, value).
class SettingToggle : public ToggleAction {
  public:
    void Inject(ioc::Resolver& r) override;

  protected:
    void Announce(const char* name, bool value) { changed_->Dispatch(name, value); }
    std::shared_ptr<ISounds> sounds_;
    std::shared_ptr<IVibrations> vibrations_;

  private:
    std::shared_ptr<SettingsChanged> changed_;
};

class MusicToggle final : public SettingToggle {
  protected:
    bool InitialState() const override { return sounds_->MusicEnabled(); }
    void OnValueChanged(bool value) override {
        sounds_->SetMusicEnabled(value);
        Announce("Music", value);
    }
};

class SoundToggle final : public SettingToggle {
  protected:
    bool InitialState() const override { return sounds_->SoundsEnabled(); }
    void OnValueChanged(bool value) override {
        sounds_->SetSoundsEnabled(value);
        Announce("Sounds", value);
    }
};

class VibroToggle final : public SettingToggle {
  protected:
    bool InitialState() const override { return vibrations_->Enabled(); }
    void OnValueChanged(bool value) override {
        vibrations_->SetEnabled(value);
        Announce("Vibrations", value);
    }
};

}  // namespace rumpus::sound
