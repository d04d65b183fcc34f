#pragma once
// A floating on-screen joystick made of the provider's drags: the origin is where the drag
// began, the knob follows the pointer up to Size pixels away, and inside Threshold the
// direction is zero. Off until Enable().
#include <glm/vec2.hpp>
#include <memory>

#include "game/input/input_provider.h"
#include "ioc/connection.h"

namespace rumpus::input {

class Joystick : public ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override { inputProvider_ = r.Get<IInputProvider>(); }
    ~Joystick() override;

    float Size = 0.0f;       // pixels; set by the view
    float Threshold = 0.0f;  // pixels; set by the view
    glm::vec2 StartPosition{0.0f};
    glm::vec2 Position{0.0f};

    // Unit vector from the origin to the knob; zero inside the dead zone.
    glm::vec2 Direction() const;
    float Distance() const;
    // The value OnDrag carries: Direction scaled by Distance / Size (length up to 1).
    glm::vec2 Value() const;
    bool IsDragging() const { return dragging_; }

    ioc::Signal<> OnStart;
    ioc::Signal<> OnEnd;
    ioc::Signal<glm::vec2> OnDrag;

    void Enable();
    // Ends a drag in progress, then stops listening.
    void Disable();
    // Ends the drag in progress; without one it does nothing.
    void EndDrag();

  private:
    std::shared_ptr<IInputProvider> inputProvider_;
    void DragStarted(const DragInfo& drag);
    void Dragged(const DragInfo& drag);

    ioc::Connection start_, drag_, end_;
    bool dragging_ = false;
};

}  // namespace rumpus::input
