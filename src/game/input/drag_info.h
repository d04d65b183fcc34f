#pragma once
// One step of a drag, in screen pixels. Immutable: every step makes a new record.
#include <glm/vec2.hpp>
#include <string>

namespace rumpus::input {

class DragInfo {
  public:
    DragInfo(glm::vec2 current, glm::vec2 previous, glm::vec2 start)
        : StartPosition(start),
          PreviousPosition(previous),
          CurrentPosition(current),
          Delta(current - previous) {}

    static DragInfo CreateInitialDrag(glm::vec2 start) { return DragInfo(start, start, start); }
    static DragInfo UpdateDrag(const DragInfo& drag, glm::vec2 current) {
        return DragInfo(current, drag.CurrentPosition, drag.StartPosition);
    }

    glm::vec2 OverallDelta() const { return CurrentPosition - StartPosition; }
    // Signed degrees (counter-clockwise positive, -180..180) turned about point since the start
    // / since the previous step; zero when a position coincides with the point.
    float GetOverallRotation(glm::vec2 point) const;
    float GetDeltaRotation(glm::vec2 point) const;
    std::string ToString() const;

    const glm::vec2 StartPosition;
    const glm::vec2 PreviousPosition;
    const glm::vec2 CurrentPosition;
    const glm::vec2 Delta;
};

// "(x.xx, y.yy)": how positions appear in input log lines.
std::string VectorText(glm::vec2 v);

}  // namespace rumpus::input
