#pragma once
// Turning the character's model after the camera: only the camera's heading counts, so a camera
// pitched down over the character never tips the model over.
#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/math_util.h"

namespace rumpus::gameplay::character {

// The rotation about the world up axis that faces where `rotation` faces on the ground plane;
// identity when it looks straight up or down.
inline glm::quat YawOf(const glm::quat& rotation) {
    glm::vec3 forward = engine::SafeNormalizeHorizontal(rotation * glm::vec3(0, 0, 1));
    if (forward == glm::vec3(0.0f)) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0, 1, 0));
}

// One frame's turn from current toward target's heading; a large step (a long frame, a fast
// rate) lands on the heading instead of overshooting it.
inline glm::quat YawToward(const glm::quat& current, const glm::quat& target, float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    return glm::normalize(glm::slerp(current, YawOf(target), fraction));
}

}  // namespace rumpus::gameplay::character
