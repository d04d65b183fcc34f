/*
 * Converts provider drags into a knob position held within Size of the origin, and reads a
 * direction and a value from it. Enable subscribes to three drag signals: the start sets the
 * origin, each step moves the knob, and the end goes through EndDrag. Inject must have supplied
 * the provider before Enable is called.
 */
#include "game/input/joystick.h"

#include <glm/glm.hpp>

#include "engine/core/math_util.h"

namespace rumpus::input {

// The handlers capture this, so they must be disconnected before the object is gone.
Joystick::~Joystick() {
    start_.Disconnect();
    drag_.Disconnect();
    end_.Disconnect();
}

float Joystick::Distance() const { return glm::length(Position - StartPosition); }

glm::vec2 Joystick::Direction() const {
    if (Distance() <= Threshold) return glm::vec2(0.0f);
    return engine::SafeNormalize(Position - StartPosition);
}

glm::vec2 Joystick::Value() const {
    if (!(Size > 0.0f)) return glm::vec2(0.0f);  // an unset size gives no reading, not a division by zero
    // With Size 100, Threshold 10 and the knob 50 pixels to the right this gives (0.5, 0); at 10
    // pixels or less it gives zero.
    return Direction() * (Distance() / Size);
}

void Joystick::Enable() {
    if (start_.Connected()) return;
    start_ = inputProvider_->OnDragStart().AddListener([this](const DragInfo& d) { DragStarted(d); });
    drag_ = inputProvider_->OnDrag().AddListener([this](const DragInfo& d) { Dragged(d); });
    end_ = inputProvider_->OnDragEnd().AddListener([this](const DragInfo&) { EndDrag(); });
}

void Joystick::Disable() {
    EndDrag();
    start_.Disconnect();
    drag_.Disconnect();
    end_.Disconnect();
}

void Joystick::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    OnEnd.Dispatch();
}

void Joystick::DragStarted(const DragInfo& drag) {
    StartPosition = drag.StartPosition;
    Position = drag.StartPosition;
    // Dragging from the press on, so that ending (or disabling) after a still press ends it.
    dragging_ = true;
    OnStart.Dispatch();
}

void Joystick::Dragged(const DragInfo& drag) {
    dragging_ = true;
    const glm::vec2 offset = drag.CurrentPosition - StartPosition;
    const float limit = Size > 0.0f ? Size : 0.0f;
    const float length = glm::length(offset);
    // With Size 100 an offset of (300, 0) is cut to (100, 0), while a shorter one stays as it is.
    // Without a positive Size the knob stays at the origin.
    const glm::vec2 clamped = length > limit ? engine::SafeNormalize(offset) * limit : offset;
    Position = StartPosition + clamped;
    if (OnDrag.ListenerCount() > 0) OnDrag.Dispatch(Value());
}

}  // namespace rumpus::input
