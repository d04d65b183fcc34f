/*
 * Passes a button's clicks, with the action name read from the template, to the Handle of the
 * window found among its parents at the moment of the click.
 */
#include "game/ui/window_action.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "game/ui/window.h"

namespace rumpus::ui {

void WindowAction::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Component::Load(fields, ctx);
    engine::ReadField(fields, "action", action);
}

void WindowAction::Awake() {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) {
        engine::Log::Error("WindowAction '{}' on '{}' has no button to listen to", action,
                           GetGameObject().Name());
        return;
    }
    // The button may outlive this component, so the listener holds a Ref and checks it.
    engine::Ref<WindowAction> self(this);
    button->onClick.AddListener([self] {
        if (!self) return;
        if (auto* window = self->GetComponentInParent<Window>()) window->Handle(self->action);
    });
}

}  // namespace rumpus::ui
