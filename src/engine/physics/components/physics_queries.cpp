/*
 * Answers scene queries with components instead of physics ids. Each public query fetches the
 * running system through Ready, lets its world do the search, and passes the result through First,
 * All or Colliders. A result whose collider id has no component behind it is left out on the way.
 */
#include "engine/physics/components/physics_queries.h"

#include "engine/physics/components/collider_component.h"
#include "engine/physics/physics_system.h"

namespace engine::physics {
namespace {

// Triggers are let through only for Collide; the last filter member keeps its default value.
QueryFilter Filter(LayerMask mask, QueryTriggers triggers) {
    return {mask, triggers == QueryTriggers::Collide, {}};
}

// Pending component changes are synced before the search, so a query made between two steps sees
// them. Every query must get its system here, or it could search an outdated world.
PhysicsSystem& Ready() {
    auto& system = PhysicsSystem::Require();
    system.SyncIfChanged();
    return system;
}

// The collider decides whether there is a hit at all; a null rigidbody is a valid answer and means
// static scenery.
std::optional<RaycastHit> ToComponents(const PhysicsSystem& system, const QueryHit& hit) {
    Collider* collider = system.ColliderOf(hit.collider);
    if (!collider) return std::nullopt;
    return RaycastHit{collider,          system.RigidbodyOf(hit.body), hit.point, hit.normal, hit.distance,
                      hit.initialOverlap};
}

// The world has already picked the single hit, so if that one has no component the answer is empty
// and no farther hit is tried.
std::optional<RaycastHit> First(const PhysicsSystem& system, const std::optional<QueryHit>& hit) {
    return hit ? ToComponents(system, *hit) : std::nullopt;
}

// Keeps the world's order. The list may be shorter than its input: five hits, one of them without
// a component, give four.
std::vector<RaycastHit> All(const PhysicsSystem& system, const std::vector<QueryHit>& hits) {
    std::vector<RaycastHit> out;
    for (const auto& h : hits)
        if (auto hit = ToComponents(system, h)) out.push_back(*hit);
    return out;
}

// The pointers are borrowed from the system's components, so callers must not delete them.
std::vector<Collider*> Colliders(const PhysicsSystem& system, const std::vector<ColliderId>& ids) {
    std::vector<Collider*> out;
    for (auto id : ids)
        if (auto* c = system.ColliderOf(id)) out.push_back(c);
    return out;
}

}  // namespace

std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  LayerMask mask, QueryTriggers triggers) {
    auto& s = Ready();
    return First(s, s.World().Raycast(origin, direction, maxDistance, Filter(mask, triggers)));
}

std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                   LayerMask mask, QueryTriggers triggers) {
    auto& s = Ready();
    return All(s, s.World().RaycastAll(origin, direction, maxDistance, Filter(mask, triggers)));
}

std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                     float maxDistance, LayerMask mask, QueryTriggers triggers) {
    auto& s = Ready();
    return First(s, s.World().SphereCast(origin, radius, direction, maxDistance, Filter(mask, triggers)));
}

std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                      float maxDistance, LayerMask mask, QueryTriggers triggers) {
    auto& s = Ready();
    return All(s, s.World().SphereCastAll(origin, radius, direction, maxDistance, Filter(mask, triggers)));
}

std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                     QueryTriggers triggers) {
    auto& s = Ready();
    return Colliders(s, s.World().OverlapSphere(center, radius, Filter(mask, triggers)));
}

// Takes half extents, unlike BoxCollider, whose size is full edge lengths: to cover a box of size
// [2, 2, 2], pass [1, 1, 1].
std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                  const glm::quat& rotation, LayerMask mask, QueryTriggers triggers) {
    auto& s = Ready();
    return Colliders(s, s.World().OverlapBox(center, halfExtents, rotation, Filter(mask, triggers)));
}

}  // namespace engine::physics
