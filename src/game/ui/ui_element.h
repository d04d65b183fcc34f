#pragma once
// Base of the UI views: injected like every view, hidden or shown, and blocking the drag input
// of the game underneath unless a subclass lets it through.
#include "engine/ui/pointer_events.h"
#include "game/core/framework/view.h"

namespace rumpus::ui {

class UiElement : public core::View, public engine::ui::IPointerClickHandler {
  public:
    bool IsHidden = false;
    virtual bool IsBlockingDrag() const { return true; }

    // A click that lands on none of the element's own graphics is logged (it went through a gap).
    void OnPointerClick(const engine::ui::PointerEventData& e) override;
};

}  // namespace rumpus::ui
