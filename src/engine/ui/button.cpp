/*
 * Turns a pointer click into the onClick event, unless the button is not interactable.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Raise("Button " + GetGameObject().Name() + " onClick");
}

}  // namespace engine::ui
