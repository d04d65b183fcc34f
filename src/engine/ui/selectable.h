#pragma once
// Base of the widgets a player presses (buttons, toggles): interactable or not, and a colour
// tint of the target graphic for the normal, pressed and disabled states. Canvas groups above
// with interactable false disable it too.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // default: the graphic on the same object
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Its own flag and every canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    // Beside the field table: targetGraphic, an object path.
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    bool pressed_ = false;
};

}  // namespace engine::ui
