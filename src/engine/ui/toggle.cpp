/*
 * Keeps an on/off state and enables or disables the linked graphic to match; a click or SetIsOn
 * changes the state and raises onValueChanged, while loading sets it silently.
 */
#include "engine/ui/toggle.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"

namespace engine::ui {

void Toggle::Awake() {
    Selectable::Awake();
    ShowState();
}

// Again at start: the check mark may have been linked after the toggle woke.
void Toggle::Start() { ShowState(); }

void Toggle::SetIsOn(bool on) {
    // Setting the current value again raises nothing. Below, the state and the graphic change
    // before the event, so listeners see the new value.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise("Toggle " + GetGameObject().Name() + " onValueChanged", isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Load(const nlohmann::json& fields, LoadContext& ctx) {
    Selectable::Load(fields, ctx);
    static const FieldTable<Toggle> table{{"isOn", &Toggle::isOn_}};
    table.Read(fields, *this);
    if (auto it = fields.find("graphic"); it != fields.end())
        graphic = ctx.Require(it->get<std::string>()).GetComponent<Graphic>();
}

}  // namespace engine::ui
