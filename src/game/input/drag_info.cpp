/*
 * Measures how far a drag has turned about a point and formats drag records for the log. Both
 * rotation methods take the vectors from the point to two positions and leave the angle to
 * SignedAngle.
 */
#include "game/input/drag_info.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/glm.hpp>

namespace rumpus::input {
namespace {

// From (1, 0) to (0, 1) cross is 1 and dot is 0, giving 90; swapped, it gives -90. The lengths do
// not matter.
float SignedAngle(glm::vec2 from, glm::vec2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = glm::dot(from, to);
    return glm::degrees(std::atan2(cross, dot));  // atan2(0, 0) is 0: no NaN for a zero vector
}

}  // namespace

// Only the two end positions count, not the path: a turn of 270 degrees reads as -90. To follow
// full turns, add up GetDeltaRotation step by step.
float DragInfo::GetOverallRotation(glm::vec2 point) const {
    return SignedAngle(StartPosition - point, CurrentPosition - point);
}

float DragInfo::GetDeltaRotation(glm::vec2 point) const {
    return SignedAngle(PreviousPosition - point, CurrentPosition - point);
}

std::string VectorText(glm::vec2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }

std::string DragInfo::ToString() const {
    return fmt::format("(DragInfo) start position: {}, ", VectorText(StartPosition)) +
           fmt::format("previous position: {}, ", VectorText(PreviousPosition)) +
           fmt::format("current position: {}, ", VectorText(CurrentPosition)) +
           fmt::format("delta: {}, ", VectorText(Delta)) +
           fmt::format("overall delta: {}", VectorText(OverallDelta()));
}

}  // namespace rumpus::input
