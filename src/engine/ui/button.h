#pragma once
// A button: raises onClick when pressed and released over it while interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Button final : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<> onClick;
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine::ui
