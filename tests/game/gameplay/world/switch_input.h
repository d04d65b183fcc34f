#pragma once
// The shared input for the level and props tests: its events are never raised; the tests read
// only whether the world switched it off or on.
#include "game/input/input_provider.h"

namespace testing_support {

class SwitchInput : public rumpus::input::IInputProvider {
  public:
    rumpus::input::PointerEvent& OnTap() override { return pointer_; }
    rumpus::input::PointerEvent& OnPointerDown() override { return pointer_; }
    rumpus::input::PointerEvent& OnPointerMove() override { return pointer_; }
    rumpus::input::PointerEvent& OnPointerUp() override { return pointer_; }
    rumpus::input::DragEvent& OnDragStart() override { return drag_; }
    rumpus::input::DragEvent& OnDrag() override { return drag_; }
    rumpus::input::DragEvent& OnDragEnd() override { return drag_; }
    glm::vec2 PointerPosition() const override { return {}; }
    void Enable() override { enabled_ = true; }
    void Disable() override { enabled_ = false; }
    bool IsEnabled() const override { return enabled_; }

  private:
    rumpus::input::PointerEvent pointer_;
    rumpus::input::DragEvent drag_;
    bool enabled_ = true;
};

}  // namespace testing_support
