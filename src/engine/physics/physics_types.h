#pragma once
// Value types shared by the physics world: ids and poses. Ids are small values passed by copy:
// {index, world, generation}; a zero id is null and a stale id (its object destroyed) is detected
// by its generation, never dereferenced.
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

namespace engine::physics {

// Raised for a stale or null id, or an argument the world cannot use.
class PhysicsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct BodyId {
    uint32_t index = 0;  // slot + 1, so that the zero id is null
    uint16_t world = 0;
    uint16_t generation = 0;
    bool operator==(const BodyId&) const = default;
    explicit operator bool() const { return index != 0; }
};

struct ColliderId {
    uint32_t index = 0;
    uint16_t world = 0;
    uint16_t generation = 0;
    bool operator==(const ColliderId&) const = default;
    auto operator<=>(const ColliderId&) const = default;
    explicit operator bool() const { return index != 0; }
};

struct JointId {
    uint32_t index = 0;
    uint16_t world = 0;
    uint16_t generation = 0;
    bool operator==(const JointId&) const = default;
    explicit operator bool() const { return index != 0; }
};

// The unit rotation along q; identity for a zero or non-finite quaternion.
inline glm::quat SafeRotation(const glm::quat& q) {
    float len = glm::length(q);
    if (!(len > 1e-6f) || !std::isfinite(len)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return q / len;
}

// A rigid placement: position and rotation, no scale. (Beware `{}` for the rotation: glm's
// value-initialised quaternion is all zeros, which the world refuses.)
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    Pose() = default;
    Pose(const glm::vec3& p, const glm::quat& r = glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        : position(p), rotation(r) {}

    glm::vec3 TransformPoint(const glm::vec3& local) const { return position + rotation * local; }
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const {
        return glm::inverse(rotation) * (world - position);
    }
    Pose operator*(const Pose& local) const {
        return {TransformPoint(local.position), rotation * local.rotation};
    }
    Pose Inverse() const {
        glm::quat inv = glm::inverse(rotation);
        return {inv * -position, inv};
    }
};

// Finite position and a finite, non-zero rotation: a pose the world accepts.
inline bool IsValidPose(const Pose& p) {
    auto finite = [](float v) { return std::isfinite(v); };
    return finite(p.position.x) && finite(p.position.y) && finite(p.position.z) && finite(p.rotation.w) &&
           finite(p.rotation.x) && finite(p.rotation.y) && finite(p.rotation.z) &&
           glm::length(p.rotation) > 1e-6f;
}

}  // namespace engine::physics
