#pragma once
// The shared touch input: taps, pointer down / move / up and drags in screen pixels. Everything
// that reacts to the screen listens here; filtering touches over buttons is the listeners' job.
// Nothing is reported until Enable(); Disable() during a press reports its pointer up and drag end.
#include <glm/vec2.hpp>
#include <memory>
#include <optional>

#include "game/input/drag_info.h"
#include "game/input/input_actions.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"
#include "ioc/signal.h"

namespace rumpus::input {

using PointerEvent = ioc::Signal<glm::vec2>;
using DragEvent = ioc::Signal<const DragInfo&>;

class IInputProvider {
  public:
    virtual ~IInputProvider() = default;
    virtual PointerEvent& OnTap() = 0;
    virtual PointerEvent& OnPointerDown() = 0;
    virtual PointerEvent& OnPointerMove() = 0;
    virtual PointerEvent& OnPointerUp() = 0;
    virtual DragEvent& OnDragStart() = 0;
    virtual DragEvent& OnDrag() = 0;
    virtual DragEvent& OnDragEnd() = 0;
    // Where the pointer is at the moment of the call.
    virtual glm::vec2 PointerPosition() const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual bool IsEnabled() const = 0;
};

class InputProvider : public IInputProvider, public ioc::Injectable {
  public:
    // Builds the actions and subscribes to them; they stay disabled.
    void PostConstruct() override;

    PointerEvent& OnTap() override { return onTap_; }
    PointerEvent& OnPointerDown() override { return onPointerDown_; }
    PointerEvent& OnPointerMove() override { return onPointerMove_; }
    PointerEvent& OnPointerUp() override { return onPointerUp_; }
    DragEvent& OnDragStart() override { return onDragStart_; }
    DragEvent& OnDrag() override { return onDrag_; }
    DragEvent& OnDragEnd() override { return onDragEnd_; }
    glm::vec2 PointerPosition() const override;
    void Enable() override;
    void Disable() override;
    bool IsEnabled() const override;

    bool IsHolding() const { return isHolding_; }
    const std::optional<DragInfo>& CurrentDrag() const { return drag_; }
    InputActions& Actions() { return *actions_; }

  private:
    void StartDrag(glm::vec2 position);
    void StepDrag(glm::vec2 position);
    void EndDrag(glm::vec2 position);

    PointerEvent onTap_, onPointerDown_, onPointerMove_, onPointerUp_;
    DragEvent onDragStart_, onDrag_, onDragEnd_;
    std::unique_ptr<InputActions> actions_;
    std::optional<DragInfo> drag_;
    bool isHolding_ = false;
};

}  // namespace rumpus::input
