#pragma once
// Collider geometry in the collider's own space (centred on its local origin), and the geometric
// questions answered without the physics library: scaling, bounds, closest point.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <variant>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine::physics {

struct BoxShape {
    glm::vec3 halfExtents{0.5f};
};
struct SphereShape {
    float radius = 0.5f;
};
// Height is the full length including both caps; the capsule runs along axis (0 x, 1 y, 2 z).
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;
    int axis = 1;
};
struct ConvexHullShape {
    std::vector<glm::vec3> points;
};
// Static geometry only: a triangle mesh never belongs to a moving body.
struct TriangleMeshShape {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

using Shape = std::variant<BoxShape, SphereShape, CapsuleShape, ConvexHullShape, TriangleMeshShape>;

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

// The shape with a (possibly non-uniform) scale applied; round shapes take the largest relevant axis.
Shape ScaledShape(const Shape& shape, const glm::vec3& scale);
// Throws PhysicsError for geometry the physics library cannot take (non-finite or degenerate).
void ValidateShape(const Shape& shape);
bool IsConvex(const Shape& shape);
// World bounds of the shape placed at pose.
Bounds ShapeBounds(const Shape& shape, const Pose& pose);
// The point of the placed shape closest to point; the point itself when it lies inside. Solid
// shapes only: hulls answer through the physics world (nullopt here), meshes by their surface.
std::optional<glm::vec3> ClosestPointOnShape(const Shape& shape, const Pose& pose, const glm::vec3& point);

}  // namespace engine::physics
