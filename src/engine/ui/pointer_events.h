#pragma once
// What UI elements receive from the pointer. A component that wants an event implements the
// handler; the UI sends it to the first handler found on the hit graphic's object or its
// ancestors.
#include <glm/vec2.hpp>

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0};  // screen pixels, origin bottom left
    glm::vec2 pressPosition{0};
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// A press and a release over the same handler.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

}  // namespace engine::ui
