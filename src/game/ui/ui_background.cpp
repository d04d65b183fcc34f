/*
 * Runs ClickAction once, from the button or from a direct Click; both share the clicked_ flag.
 */
#include "game/ui/ui_background.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace rumpus::ui {

void UiBackground::Awake() {
    auto& button = GetGameObject().AddOrGetComponent<engine::ui::Button>();
    engine::Ref<UiBackground> self(this);
    button.onClick.AddListener([self] {
        if (auto* b = self.Get()) b->Click();
    });
}

void UiBackground::Click() {
    if (clicked_) return;
    // Set before the action, so a click made from within it does not run it twice.
    clicked_ = true;
    ClickAction();
}

void UiBackground::MakeTransparent() {
    if (auto* image = GetComponent<engine::ui::Image>()) image->color.a = 0.0f;
}

}  // namespace rumpus::ui
