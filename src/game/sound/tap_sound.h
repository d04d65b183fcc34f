#pragma once
// Tap feedback on a widget: TapSoundButton on every click of its button, TapSoundToggle on every
// change of its toggle; `overrideSound` replaces the settings' tap.
#include <memory>
#include <optional>

#include "game/core/framework/view.h"
#include "game/sound/game_sounds.h"

namespace rumpus::sound {

class TapSound : public core::View {
  public:
    std::optional<Audio> overrideSound;

    void Inject(ioc::Resolver& r) override;
    void Tap();
    // Fields: overrideSound ({clip, min, max, volume}).
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    std::shared_ptr<GameSounds> sounds_;
};

class TapSoundButton final : public TapSound {
  protected:
    void Awake() override;
};

class TapSoundToggle final : public TapSound {
  protected:
    void Awake() override;
};

}  // namespace rumpus::sound
