#pragma once
// A button: raises onClick when pressed and released over it while interactable.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button final : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine::ui
