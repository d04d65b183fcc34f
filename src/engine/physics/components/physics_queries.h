#pragma once
// Scene queries over the running physics system, answering with components. Layer masks as in
// layers.h; triggers are left out unless asked for. Directions need not be unit length.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/layers.h"

namespace engine::physics {

class Collider;
class Rigidbody;

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, nullptr for static scenery
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    bool initialOverlap = false;  // a sphere cast that started inside this collider
};

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// Rays ignore the colliders that contain their origin.
std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance = kInfiniteDistance, LayerMask mask = kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::Ignore);
std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance = kInfiniteDistance, LayerMask mask = kAllLayers,
                                   QueryTriggers triggers = QueryTriggers::Ignore);
// Colliders overlapped where the sphere starts come first, at distance 0.
std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                     float maxDistance = kInfiniteDistance, LayerMask mask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                      float maxDistance = kInfiniteDistance, LayerMask mask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                  const glm::quat& rotation, LayerMask mask = kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::Ignore);

}  // namespace engine::physics
