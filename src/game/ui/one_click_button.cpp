/*
 * Forwards the engine button's clicks to its own event through a flag that closes after the first.
 */
#include "game/ui/one_click_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace rumpus::ui {

void OneClickButton::Awake() {
    engine::Ref<OneClickButton> self(this);
    GetGameObject().AddOrGetComponent<engine::ui::Button>().onClick.AddListener([self] {
        if (auto* b = self.Get()) b->Click();
    });
}

void OneClickButton::Click() {
    if (clicked_) return;
    // Set before raising, so a listener may call ResetButton and have it last.
    clicked_ = true;
    onClick.Raise("OneClickButton.onClick");
}

}  // namespace rumpus::ui
