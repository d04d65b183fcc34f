/*
 * Tracks whether a widget is held down and tints its target graphic to match. Pointer handlers
 * only change pressed_; LateUpdate combines it with IsInteractable and sets the tint, so the
 * disabled colour wins over the pressed one.
 */
#include "engine/ui/selectable.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void Selectable::Awake() {
    // Keeps a graphic that was assigned before.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(GetGameObject()).interactable; }

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

// Drops a press in progress, so the widget doesn't come back looking pressed when enabled again.
void Selectable::OnDisable() { pressed_ = false; }

// The tint follows the state once per frame, after game code had its say.
void Selectable::LateUpdate() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    if (!IsInteractable())
        graphic->SetTint(disabledColor);
    else
        graphic->SetTint(pressed_ ? pressedColor : normalColor);
}

void Selectable::Load(const nlohmann::json& fields, LoadContext& ctx) {
    static const FieldTable<Selectable> table{
        {"interactable", &Selectable::interactable},
        {"normalColor", &Selectable::normalColor, FieldShape::Color},
        {"pressedColor", &Selectable::pressedColor, FieldShape::Color},
        {"disabledColor", &Selectable::disabledColor, FieldShape::Color}};
    table.Read(fields, *this);
    // Needs ctx to turn the path into an object, which the table's Read is not given.
    if (auto it = fields.find("targetGraphic"); it != fields.end())
        targetGraphic = ctx.Require(it->get<std::string>()).GetComponent<Graphic>();
}

}  // namespace engine::ui
