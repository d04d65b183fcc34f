#pragma once
// Where a camera is, where it looks and how wide: what a rig offers and a brain shows.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::camera {

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
};

// From a (at 0) to b (at 1); t outside [0, 1] is clamped.
CameraPose Interpolate(const CameraPose& a, const CameraPose& b, float t);

}  // namespace engine::camera
