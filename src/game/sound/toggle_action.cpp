/*
 * Shows a setting on a toggle and passes later changes to the subclass. The setting toggles read
 * their state from injected services, so Inject must run before ViewStarted.
 */
#include "game/sound/toggle_action.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "engine/ui/toggle.h"
#include "ioc/resolver.h"

namespace rumpus::sound {

void ToggleAction::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    View::Load(fields, ctx);
    engine::ReadField(fields, "inverted", inverted);
}

void ToggleAction::ViewStarted() {
    auto* toggle = GetComponent<engine::ui::Toggle>();
    if (!toggle) {
        engine::Log::Error("{} on '{}' has no toggle", TypeName(), GetGameObject().Name());
        return;
    }
    // Set without notifying, so showing the state does not write it back. The comparison negates
    // when `inverted` is true: a setting that is on shows as unticked, and unticked later maps
    // back to on.
    toggle->SetIsOnWithoutNotify(InitialState() != inverted);
    engine::Ref<ToggleAction> self(this);
    toggle->onValueChanged.AddListener([self](bool on) {
        if (auto* t = self.Get()) t->OnValueChanged(on != t->inverted);
    });
}

void SettingToggle::Inject(ioc::Resolver& r) {
    sounds_ = r.Get<ISounds>();
    vibrations_ = r.Get<IVibrations>();
    changed_ = r.Get<SettingsChanged>();
}

}  // namespace rumpus::sound
