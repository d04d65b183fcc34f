#pragma once
// PhysicsWorld's records (internal to engine/physics): slots with generations behind the ids,
// the pair state that turns overlaps into enter/stay/exit, and the library adapter.
#include <optional>
#include <utility>
#include <vector>

#include "engine/physics/native_world.h"
#include "engine/physics/world.h"

namespace engine::physics {

// A free slot of slots (reused first), marked alive; its generation is kept.
template <typename Slot>
uint32_t TakeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& free) {
    uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[slot].alive = true;
    return slot;
}

// Kills the slot for every id issued for it. A slot whose generation would come round again is
// never reused: no old id can ever name its next occupant.
template <typename Slot>
void ReleaseSlot(std::vector<Slot>& slots, std::vector<uint32_t>& free, uint32_t slot) {
    auto& s = slots[slot];
    s.alive = false;
    if (++s.generation != 0) free.push_back(slot);
}

struct PhysicsWorld::State {
    struct BodySlot {
        uint16_t generation = 1;
        bool alive = false;
        BodyDef def;  // type, mass, gravity, locks, cap and user data as last set
        std::vector<ColliderId> colliders;
        std::vector<JointId> joints;
        Pose previousPose, currentPose;
        glm::vec3 preStepLinear{0.0f}, preStepAngular{0.0f};
        std::optional<Pose> kinematicTarget;
    };
    struct ColliderSlot {
        uint16_t generation = 1;
        bool alive = false;
        BodyId body;
        ColliderDef def;          // shape already scaled
        bool standalone = false;  // has its own library object (static scenery or a trigger)
    };
    struct JointSlot {
        uint16_t generation = 1;
        bool alive = false;
        BodyId a, b;
    };
    using Pair = std::pair<ColliderId, ColliderId>;

    explicit State(const WorldDef& def);

    uint16_t worldIndex;
    glm::vec3 gravity;
    detail::NativeWorld native;
    std::vector<BodySlot> bodies;
    std::vector<ColliderSlot> colliders;
    std::vector<JointSlot> joints;
    std::vector<uint32_t> freeBodies, freeColliders, freeJoints;
    size_t bodyCount = 0, colliderCount = 0;
    uint64_t layersVersion = 0;

    std::vector<TriggerEvent> triggerEvents, pendingTriggerExits;
    std::vector<CollisionEvent> collisionEvents, pendingCollisionExits;
    std::vector<Pair> triggerPairs;  // (trigger, other), sorted
    std::vector<Pair> contactPairs;  // (a, b) with a < b, sorted

    // Slot lookups that throw PhysicsError for null, stale or foreign ids.
    BodySlot& Body(BodyId id);
    const BodySlot& Body(BodyId id) const;
    ColliderSlot& Collider(ColliderId id);
    const ColliderSlot& Collider(ColliderId id) const;
    bool Alive(BodyId id) const;
    bool Alive(ColliderId id) const;
    ColliderId ColliderIdOf(uint32_t slot) const {
        return {slot + 1, worldIndex, colliders[slot].generation};
    }
    static uint32_t SlotOf(ColliderId id) { return id.index - 1; }
    static uint32_t SlotOf(BodyId id) { return id.index - 1; }

    Pose WorldPose(const ColliderSlot& c) const;
    // Puts the body's enabled solid colliders into its compound and places its triggers.
    void RebuildBody(BodyId id);
    // Places (or removes) a collider's own library object to match its record.
    void PlaceStandalone(uint32_t slot);
    void PlaceBodyTriggers(const BodySlot& body);
    // Ends every trigger and contact pair the collider is part of (Exit at the next step).
    void EndPairsOf(ColliderId id);
    void RefreshFilters();

    // Events from the step's contact points (contact.cpp).
    void GatherContacts(const std::vector<detail::NativeContact>& raw);
    void GatherTriggers(const std::vector<detail::NativeContact>& raw);
    bool Usable(uint32_t slot) const {
        const auto& c = colliders[slot];
        return c.alive && c.def.enabled;
    }
};

}  // namespace engine::physics
