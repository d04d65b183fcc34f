/*
 * Turns the Tap, Hold and PointerMove actions into tap, pointer and drag events. PostConstruct
 * builds the actions and must come before the calls that dereference them, such as Enable, Disable
 * and IsEnabled. A performed Hold opens a drag, pointer moves advance it, and a cancelled Hold
 * closes it; drag_ carries the state between these steps.
 */
#include "game/input/input_provider.h"

#include "engine/input/input_system.h"

namespace rumpus::input {

using engine::input::InputActionContext;

void InputProvider::PostConstruct() {
    actions_ = std::make_unique<InputActions>();
    auto& g = actions_->Gameplay();
    // The order matters to listeners: pointer down before drag start, pointer up before drag end,
    // pointer move before the drag step.
    g.Tap.Performed().AddListener([this](const InputActionContext&) { onTap_.Dispatch(PointerPosition()); });
    g.Hold.Performed().AddListener(
        [this](const InputActionContext&) { onPointerDown_.Dispatch(PointerPosition()); });
    g.Hold.Canceled().AddListener(
        [this](const InputActionContext&) { onPointerUp_.Dispatch(PointerPosition()); });
    g.PointerMove.Performed().AddListener(
        [this](const InputActionContext& c) { onPointerMove_.Dispatch(c.ReadValue<glm::vec2>()); });
    g.Hold.Performed().AddListener([this](const InputActionContext&) { StartDrag(PointerPosition()); });
    g.Hold.Canceled().AddListener([this](const InputActionContext&) { EndDrag(PointerPosition()); });
    g.PointerMove.Performed().AddListener(
        [this](const InputActionContext& c) { StepDrag(c.ReadValue<glm::vec2>()); });
}

// Asks the input system first, then the pointer device. When neither exists the answer is (0, 0),
// so that value can also mean that there is no pointer.
glm::vec2 InputProvider::PointerPosition() const {
    if (auto* system = engine::input::InputSystem::Current()) return system->PointerPosition();
    if (auto* device = engine::input::PointerDevice::Current()) return device->Position();
    return glm::vec2(0.0f);
}

void InputProvider::Enable() { actions_->Enable(); }

void InputProvider::Disable() { actions_->Disable(); }

bool InputProvider::IsEnabled() const { return actions_->Enabled(); }

void InputProvider::StartDrag(glm::vec2 position) {
    // Listeners get copies: one of them may end the drag (by disabling input) mid-dispatch.
    const DragInfo start = DragInfo::CreateInitialDrag(position);
    drag_.emplace(start);
    onDragStart_.Dispatch(start);
    isHolding_ = true;
}

void InputProvider::StepDrag(glm::vec2 position) {
    if (!isHolding_ || !drag_) return;  // a hovering mouse moves without dragging
    // Each step builds on the stored one and is stored before the dispatch, so CurrentDrag()
    // already shows it to listeners.
    DragInfo step = DragInfo::UpdateDrag(*drag_, position);
    drag_.emplace(step);
    onDrag_.Dispatch(step);
}

void InputProvider::EndDrag(glm::vec2 position) {
    isHolding_ = false;
    if (!drag_) return;
    // The end info is built only when someone listens, and it is not stored: during this dispatch
    // CurrentDrag() still holds the last step.
    if (onDragEnd_.ListenerCount() > 0) onDragEnd_.Dispatch(DragInfo::UpdateDrag(*drag_, position));
    drag_.reset();
}

}  // namespace rumpus::input
