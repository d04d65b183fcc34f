// PhysicsWorld: rays, sphere sweeps, overlaps and closest points.
#include <algorithm>
#include <cmath>

#include "engine/core/math_util.h"
#include "engine/physics/world_state.h"

namespace engine::physics {
namespace {

// Longest query the library is asked for: "infinite" rays stay inside float precision.
constexpr float kMaxQueryDistance = 1.0e5f;
// A point this close to a shape's closest point counts as inside it.
constexpr float kInsideTolerance = 1.0e-5f;

using State = PhysicsWorld::State;

// Any caller distance becomes a usable length: NaN and negative values give 0, and INFINITY gives
// kMaxQueryDistance. NaN needs its own test because std::clamp would pass it through.
float ClampDistance(float d) { return std::isnan(d) ? 0.0f : std::clamp(d, 0.0f, kMaxQueryDistance); }

// The per-collider filter that the queries hand to the native library through their accept
// callbacks. It reads slots, not ids.
bool Passes(const State& s, uint32_t slot, const QueryFilter& filter) {
    if (!s.Usable(slot)) return false;
    const auto& c = s.colliders[slot];
    if (c.def.isTrigger && !filter.includeTriggers) return false;
    if ((LayerBit(c.def.layer) & filter.mask) == 0) return false;
    // The leading test of ignoreBody matters: static colliders have a null body, so comparing them
    // with a null ignoreBody would drop them all from an unfiltered query.
    return !(filter.ignoreBody && c.body == filter.ignoreBody);
}

glm::vec3 ClosestPointOf(const State& s, uint32_t slot, const glm::vec3& point) {
    const auto& c = s.colliders[slot];
    Pose pose = s.WorldPose(c);
    // Boxes, spheres, capsules and meshes are solved here; a convex hull yields nullopt and goes
    // to the native library instead.
    if (auto p = ClosestPointOnShape(c.def.shape, pose, point)) return *p;
    return s.native.ClosestPointOnConvex(slot, pose, point);
}

bool Contains(const State& s, uint32_t slot, const glm::vec3& point) {
    if (!IsConvex(s.colliders[slot].def.shape)) return false;  // a mesh is a surface: nothing is inside
    glm::vec3 q = ClosestPointOf(s, slot, point);
    // Compares squared lengths, so the tolerance is squared too. It absorbs the rounding of a box
    // point that goes into local space and back.
    return glm::dot(q - point, q - point) <= kInsideTolerance * kInsideTolerance;
}

// The fraction is relative to the clamped length, so callers must pass the same length they built
// the native ray from: fraction 0.25 of length 40 gives distance 10.
QueryHit ToHit(const State& s, const detail::NativeHit& h, float length) {
    ColliderId id = s.ColliderIdOf(h.collider);
    return {id, s.colliders[h.collider].body, h.point, SafeNormalize(h.normal), h.fraction * length, false};
}

// One hit per collider (the nearest), ordered by distance, then id.
void SortHits(std::vector<QueryHit>& hits) {
    // Grouping by collider first puts duplicates next to each other, nearest in front, so
    // std::unique keeps the nearest. Hits A at 5, B at 2 and A at 3 sort to A3, A5, B2 and shrink
    // to A3, B2.
    auto byColliderThenDistance = [](const QueryHit& a, const QueryHit& b) {
        return a.collider != b.collider ? a.collider < b.collider : a.distance < b.distance;
    };
    std::sort(hits.begin(), hits.end(), byColliderThenDistance);
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const QueryHit& a, const QueryHit& b) { return a.collider == b.collider; }),
               hits.end());
    // The second sort gives callers the order by distance (B2, A3 in that example). Breaking ties
    // by id keeps the order of equal distances repeatable.
    std::sort(hits.begin(), hits.end(), [](const QueryHit& a, const QueryHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
    });
}

std::vector<QueryHit> Ray(const State& s, const glm::vec3& origin, const glm::vec3& direction,
                          float maxDistance, const QueryFilter& filter, bool all) {
    glm::vec3 dir = SafeNormalize(direction);
    float length = ClampDistance(maxDistance);
    // Unusable input gives an empty result, not an exception. Unlike Sweep, a ray of zero length
    // finds nothing.
    if (dir == glm::vec3(0.0f) || length <= 0.0f || !IsFinite(origin)) return {};
    // Solids that contain the origin are skipped, so a ray starting inside a box leaves it without
    // a hit. Meshes contain nothing by the rule in Contains, so they stay eligible.
    auto accept = [&](uint32_t slot) { return Passes(s, slot, filter) && !Contains(s, slot, origin); };
    std::vector<detail::NativeHit> raw;
    s.native.RayTest(origin, origin + dir * length, filter.mask, accept, all, raw);
    std::vector<QueryHit> hits;
    for (const auto& h : raw) hits.push_back(ToHit(s, h, length));
    SortHits(hits);
    return hits;
}

// Colliders the sphere overlaps where it starts, as hits at distance 0.
std::vector<QueryHit> StartOverlaps(const State& s, const glm::vec3& origin, float radius,
                                    const glm::vec3& dir, const QueryFilter& filter) {
    // A separate overlap test at the start position supplies the hits that Sweep marks as initial
    // overlaps.
    std::vector<uint32_t> found;
    s.native.Overlap(
        SphereShape{radius}, Pose(origin), filter.mask,
        [&](uint32_t slot) { return Passes(s, slot, filter); }, found);
    std::vector<QueryHit> hits;
    for (auto slot : found) {
        glm::vec3 point = ClosestPointOf(s, slot, origin);
        // No travel has happened yet, so distance is 0 and the normal is set against the motion
        // rather than taken from the surface.
        hits.push_back({s.ColliderIdOf(slot), s.colliders[slot].body, point, -dir, 0.0f, true});
    }
    // Among shapes touched at the start, the one whose surface is nearest the centre comes first.
    std::sort(hits.begin(), hits.end(), [&](const QueryHit& a, const QueryHit& b) {
        // All these hits have distance 0, so they are ranked by how far their closest point lies
        // from the centre. A single sweep returns the front of this list as it stands.
        float da = glm::length(a.point - origin), db = glm::length(b.point - origin);
        return da != db ? da < db : a.collider < b.collider;
    });
    // Duplicates of one collider have the same closest point and id, so the sort above has already
    // made them adjacent.
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const QueryHit& a, const QueryHit& b) { return a.collider == b.collider; }),
               hits.end());
    return hits;
}

std::vector<QueryHit> Sweep(const State& s, const glm::vec3& origin, float radius, const glm::vec3& direction,
                            float maxDistance, const QueryFilter& filter, bool all) {
    glm::vec3 dir = SafeNormalize(direction);
    float length = ClampDistance(maxDistance);
    // Writing the radius test as a negated comparison rejects NaN together with negative values.
    // Radius 0 is accepted, and zero length is not refused, because the start overlaps still
    // count.
    if (dir == glm::vec3(0.0f) || !(radius >= 0.0f) || !std::isfinite(radius) || !IsFinite(origin)) return {};
    std::vector<QueryHit> hits = StartOverlaps(s, origin, radius, dir, filter);
    // Nothing found further along can beat distance 0, so a single cast stops here and saves the
    // native sweep.
    if (!all && !hits.empty()) return {hits.front()};
    if (length > 0.0f) {
        std::vector<uint32_t> overlapped;
        // Colliders touched at the start are kept out of the sweep; otherwise SortHits would have
        // to choose between two hits for the same collider.
        for (const auto& h : hits) overlapped.push_back(State::SlotOf(h.collider));
        auto accept = [&](uint32_t slot) {
            return Passes(s, slot, filter) &&
                   std::find(overlapped.begin(), overlapped.end(), slot) == overlapped.end();
        };
        std::vector<detail::NativeHit> raw;
        s.native.SphereSweep(origin, origin + dir * length, radius, filter.mask, accept, all, raw);
        for (const auto& h : raw) hits.push_back(ToHit(s, h, length));
    }
    // Start overlaps and swept hits are merged into one order, by distance and then by id.
    SortHits(hits);
    if (!all && hits.size() > 1) hits.resize(1);
    return hits;
}

std::optional<QueryHit> First(std::vector<QueryHit> hits) {
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

// Sorting the slots makes duplicates adjacent and gives the result a stable order by slot: 7, 2, 7
// becomes 2, 7.
std::vector<ColliderId> ToIds(const State& s, std::vector<uint32_t> slots) {
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    std::vector<ColliderId> ids;
    for (auto slot : slots) ids.push_back(s.ColliderIdOf(slot));
    return ids;
}

}  // namespace

std::optional<QueryHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance, const QueryFilter& filter) const {
    return First(Ray(*state_, origin, direction, maxDistance, filter, false));
}

std::vector<QueryHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                               float maxDistance, const QueryFilter& filter) const {
    return Ray(*state_, origin, direction, maxDistance, filter, true);
}

std::optional<QueryHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                                 const glm::vec3& direction, float maxDistance,
                                                 const QueryFilter& filter) const {
    return First(Sweep(*state_, origin, radius, direction, maxDistance, filter, false));
}

std::vector<QueryHit> PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius,
                                                  const glm::vec3& direction, float maxDistance,
                                                  const QueryFilter& filter) const {
    return Sweep(*state_, origin, radius, direction, maxDistance, filter, true);
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                    const QueryFilter& filter) const {
    const auto& s = *state_;
    // A NaN, infinite or negative radius gives an empty list instead of an error; radius 0 is
    // allowed.
    if (!IsFinite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return {};
    std::vector<uint32_t> found;
    s.native.Overlap(
        SphereShape{radius}, Pose(center), filter.mask,
        [&](uint32_t slot) { return Passes(s, slot, filter); }, found);
    return ToIds(s, std::move(found));
}

std::vector<ColliderId> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                 const glm::quat& rotation, const QueryFilter& filter) const {
    const auto& s = *state_;
    // Finiteness is tested first because a NaN extent would slip through lessThan, whose
    // comparison with NaN is false.
    if (!IsFinite(center) || !IsFinite(halfExtents) || glm::any(glm::lessThan(halfExtents, glm::vec3(0.0f))))
        return {};
    // SafeRotation in the call below normalizes the rotation and turns a zero quaternion into
    // identity, so a default-made `{}` rotation queries an unrotated box.
    std::vector<uint32_t> found;
    s.native.Overlap(
        BoxShape{halfExtents}, Pose(center, SafeRotation(rotation)), filter.mask,
        [&](uint32_t slot) { return Passes(s, slot, filter); }, found);
    return ToIds(s, std::move(found));
}

std::vector<ColliderId> PhysicsWorld::OverlapCollider(ColliderId id, const QueryFilter& filter) const {
    const auto& s = *state_;
    // Throws PhysicsError for a null, foreign or destroyed id, so the slot taken from it next is
    // valid.
    const auto& self = s.Collider(id);
    uint32_t selfSlot = State::SlotOf(id);
    std::vector<uint32_t> found;
    // Leaves out the collider itself and its siblings on the same body. The check of self.body
    // keeps a static collider from excluding every other static one, since they all share the null
    // body. The filter applies to the others, not to the collider asked about.
    auto accept = [&](uint32_t slot) {
        if (slot == selfSlot || !Passes(s, slot, filter)) return false;
        return !(self.body && s.colliders[slot].body == self.body);
    };
    s.native.OverlapCollider(selfSlot, s.WorldPose(self), filter.mask, accept, found);
    return ToIds(s, std::move(found));
}

glm::vec3 PhysicsWorld::ClosestPoint(ColliderId id, const glm::vec3& point) const {
    // Called only for its exception on a bad id; the returned slot is not needed.
    state_->Collider(id);
    // A non-finite point comes back unchanged, so callers passing one must expect it in the
    // result.
    if (!IsFinite(point)) return point;
    return ClosestPointOf(*state_, State::SlotOf(id), point);
}

bool PhysicsWorld::ContainsPoint(ColliderId id, const glm::vec3& point) const {
    state_->Collider(id);
    // A non-finite point is simply not contained, and a mesh collider answers false for every
    // point.
    return IsFinite(point) && Contains(*state_, State::SlotOf(id), point);
}

}  // namespace engine::physics
