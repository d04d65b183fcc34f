/*
 * Blends two camera poses: position and field of view linearly, rotation by slerp along the arc.
 */
#include "engine/camera/camera_pose.h"

namespace engine::camera {

CameraPose Interpolate(const CameraPose& a, const CameraPose& b, float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
            glm::mix(a.fieldOfView, b.fieldOfView, t)};
}

}  // namespace engine::camera
