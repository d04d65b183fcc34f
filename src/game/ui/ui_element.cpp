/*
 * Logs a click when its screen point lies inside none of the graphics found under the element.
 */
#include "game/ui/ui_element.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace rumpus::ui {

void UiElement::OnPointerClick(const engine::ui::PointerEventData& e) {
    for (auto* graphic : GetGameObject().GetComponentsInChildren<engine::ui::Graphic>()) {
        auto* rect = graphic->GetComponent<engine::ui::RectTransform>();
        // One hit is enough to stay silent; a graphic without a RectTransform cannot count as one.
        if (rect && rect->ContainsScreenPoint(e.position)) return;
    }
    engine::Log::Info("Click outside of {}", GetGameObject().Name());
}

}  // namespace rumpus::ui
