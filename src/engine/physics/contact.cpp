// PhysicsWorld: turning the step's overlaps into enter / stay / exit events.
#include <algorithm>

#include "engine/physics/world_state.h"

namespace engine::physics {
namespace {

// Contact points farther apart than this are the library's look-ahead, not touching.
constexpr float kTouchSlop = 0.01f;

using Pair = PhysicsWorld::State::Pair;

// Calls exit/enter/stay for the difference between two sorted pair lists, in that order.
template <typename OnExit, typename OnEnter, typename OnStay>
void Diff(const std::vector<Pair>& before, const std::vector<Pair>& now, OnExit exit, OnEnter enter,
          OnStay stay) {
    // Both inputs must be sorted and free of repeats. With before {P, Q} and now {Q, R}, P exits,
    // R enters and Q stays.
    std::vector<Pair> gone, added, kept;
    std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(added));
    std::set_intersection(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(kept));
    for (const auto& p : gone) exit(p);
    for (const auto& p : added) enter(p);
    for (const auto& p : kept) stay(p);
}

}  // namespace

// Reduces the library's points to one sorted list of touching pairs and compares it with
// contactPairs from the previous call. It should run once per step, because a second call on the
// same points would turn each Enter into a Stay.
void PhysicsWorld::State::GatherContacts(const std::vector<detail::NativeContact>& raw) {
    std::vector<std::pair<Pair, ContactPoint>> touches;
    for (const auto& c : raw) {
        if (c.point.separation > kTouchSlop) continue;
        // Tested before the slots are read below, so a point on an unusable collider is dropped
        // without looking at its record.
        if (!Usable(c.colliderA) || !Usable(c.colliderB)) continue;
        const auto& a = colliders[c.colliderA];
        const auto& b = colliders[c.colliderB];
        if (a.def.isTrigger || b.def.isTrigger) continue;
        auto dynamic = [&](const ColliderSlot& s) {
            // A collider without a body counts as not dynamic, and testing that first means no
            // slot is taken from a null id.
            return s.body && bodies[SlotOf(s.body)].def.type == BodyType::Dynamic;
        };
        if (!dynamic(a) && !dynamic(b)) continue;
        ColliderId ia = ColliderIdOf(c.colliderA), ib = ColliderIdOf(c.colliderB);
        ContactPoint point = c.point;
        // The lower id goes first, so a pair has one key whichever way round the library reports
        // it. Otherwise a swapped report would look like an exit and an enter.
        if (ib < ia) {
            std::swap(ia, ib);
            // With the normal (0, 1, 0), a point at y = 0 and separation -0.02, the point moves to
            // y = -0.02 and the normal becomes (0, -1, 0). The separation is the same from both
            // sides.
            point.point += point.normal * point.separation;  // the same contact, seen on the other surface
            point.normal = -point.normal;
        }
        touches.push_back({{ia, ib}, point});
    }
    // Grouped by pair, each pair's points kept in the library's order (the first one leads).
    std::vector<size_t> order(touches.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // std::sort is not stable, so the index breaks ties and keeps each pair's points in order.
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        return touches[x].first != touches[y].first ? touches[x].first < touches[y].first : x < y;
    });
    std::vector<std::pair<Pair, ContactPoint>> sorted;
    sorted.reserve(touches.size());
    for (auto i : order) sorted.push_back(touches[i]);
    touches = std::move(sorted);
    // Equal pairs are neighbours after the sort, so comparing with the last entry is enough to
    // leave a sorted list without repeats, as Diff needs.
    std::vector<Pair> now;
    for (const auto& t : touches)
        if (now.empty() || now.back() != t.first) now.push_back(t.first);

    auto pointsOf = [&](const Pair& p) {
        std::vector<ContactPoint> points;
        // The comparison looks at the pair alone, so the empty ContactPoint in the key has no
        // effect.
        auto range = std::equal_range(touches.begin(), touches.end(), std::make_pair(p, ContactPoint{}),
                                      [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto it = range.first; it != range.second; ++it) points.push_back(it->second);
        return points;
    };
    // Velocity of a surface point: with no linear motion, spin (0, 0, 2) and an arm of (1, 0, 0)
    // it is (0, 2, 0).
    auto velocityAt = [&](const ColliderSlot& c, const glm::vec3& p) {
        if (!c.body) return glm::vec3(0.0f);
        const auto& b = bodies[SlotOf(c.body)];
        return b.preStepLinear + glm::cross(b.preStepAngular, p - b.previousPose.position);
    };
    Diff(
        contactPairs, now,
        [&](const Pair& p) {
            // An ended pair may name a collider that is no longer usable, so the ids are passed on
            // without looking anything up.
            collisionEvents.push_back({ContactPhase::Exit, p.first, p.second, glm::vec3(0.0f), {}});
        },
        [&](const Pair& p) {
            auto points = pointsOf(p);
            // The pair came from touches, so there is at least one point. This is a copy, which
            // stays good when points is moved into the event.
            const glm::vec3 at = points.front().point;
            glm::vec3 relative =
                velocityAt(colliders[SlotOf(p.first)], at) - velocityAt(colliders[SlotOf(p.second)], at);
            collisionEvents.push_back({ContactPhase::Enter, p.first, p.second, relative, std::move(points)});
        },
        [&](const Pair& p) {
            collisionEvents.push_back({ContactPhase::Stay, p.first, p.second, glm::vec3(0.0f), pointsOf(p)});
        });
    // Becomes the baseline of the next call. Diff reads both lists by reference, so this has to
    // come after it.
    contactPairs = std::move(now);
}

void PhysicsWorld::State::GatherTriggers(const std::vector<detail::NativeContact>& raw) {
    std::vector<Pair> now;
    for (const auto& c : raw) {
        // There is no slop here: a trigger needs real contact or overlap, with a separation of
        // zero or less.
        if (c.point.separation > 0.0f || !Usable(c.colliderA) || !Usable(c.colliderB)) continue;
        bool aIsTrigger = colliders[c.colliderA].def.isTrigger;
        if (aIsTrigger == colliders[c.colliderB].def.isTrigger) continue;  // solids, or two triggers
        uint32_t slot = aIsTrigger ? c.colliderA : c.colliderB,
                 other = aIsTrigger ? c.colliderB : c.colliderA;
        const auto& trigger = colliders[slot];
        const auto& o = colliders[other];
        // A body has one filter for all its colliders, so the layers of these two colliders have
        // to be compared as well.
        if (!Layers::Collides(trigger.def.layer, o.def.layer)) continue;
        if (trigger.body == o.body) continue;  // same body, or both static scenery
        // The trigger goes first whatever the ids are, since the events below read first as the
        // trigger.
        now.push_back({ColliderIdOf(slot), ColliderIdOf(other)});
    }
    // A pair appears once per contact point, so four points give four equal entries. Sorting and
    // removing repeats gives Diff the lists it needs.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    Diff(
        triggerPairs, now,
        [&](const Pair& p) {
            triggerEvents.push_back({ContactPhase::Exit, p.first, p.second});
        },
        [&](const Pair& p) {
            triggerEvents.push_back({ContactPhase::Enter, p.first, p.second});
        },
        [&](const Pair& p) {
            triggerEvents.push_back({ContactPhase::Stay, p.first, p.second});
        });
    triggerPairs = std::move(now);
}

}  // namespace engine::physics
