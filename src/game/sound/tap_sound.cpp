/*
 * Plays a tap through GameSounds when the button or toggle on the same object reports a click or a
 * change. Each subclass hooks its widget in Awake; without that widget nothing is hooked.
 */
#include "game/sound/tap_sound.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "ioc/resolver.h"

namespace rumpus::sound {

void TapSound::Inject(ioc::Resolver& r) { sounds_ = r.Get<GameSounds>(); }

void TapSound::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    if (auto it = fields.find("overrideSound"); it != fields.end()) overrideSound = it->get<Audio>();
}

void TapSound::Tap() {
    // Null means that there is no override, which leaves the choice of sound to GameSounds.
    if (sounds_) sounds_->Tap(overrideSound ? &*overrideSound : nullptr);
}

void TapSoundButton::Awake() {
    // The listener captures a Ref instead of `this`, so a click that comes after the component is
    // gone does nothing.
    engine::Ref<TapSound> self(this);
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick.AddListener([self] {
            if (auto* t = self.Get()) t->Tap();
        });
}

void TapSoundToggle::Awake() {
    engine::Ref<TapSound> self(this);
    if (auto* toggle = GetComponent<engine::ui::Toggle>())
        toggle->onValueChanged.AddListener([self](bool) {
            if (auto* t = self.Get()) t->Tap();
        });
}

}  // namespace rumpus::sound
