// PhysicsWorld: colliders, and how they are placed in the library's world.
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/math_util.h"
#include "engine/log/log.h"
#include "engine/physics/world_state.h"

namespace engine::physics {
namespace {

void RequireLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount)
        throw PhysicsError(fmt::format("Physics layer {} is outside 0..31", layer));
}

// Used both on creation and in SetShape, so a triangle mesh cannot reach a body by a later change
// of shape. With a null body any valid shape is accepted.
void RequireShapeFor(BodyId body, const Shape& shape) {
    ValidateShape(shape);
    if (body && !IsConvex(shape))
        throw PhysicsError("A triangle mesh collider cannot belong to a moving body (use a convex hull)");
}

}  // namespace

// Rebuilds the native body's children from its collider list. Usable solid colliders become
// children, and the body's filter is the union of theirs: with colliders on layers 1 and 3 it
// carries both layer bits and collides with whatever either layer's mask allows. An empty list is
// passed on too, which strips the body of its shapes.
void PhysicsWorld::State::RebuildBody(BodyId id) {
    auto& b = Body(id);
    std::vector<detail::NativeChild> children;
    detail::NativeFilter filter;
    for (auto cid : b.colliders) {
        uint32_t slot = SlotOf(cid);
        const auto& c = colliders[slot];
        if (Usable(slot) && !c.def.isTrigger) {
            children.push_back({slot, c.def.localPose, c.def.layer});
            filter.group |= LayerBit(c.def.layer);
            filter.mask |= Layers::CollisionMask(c.def.layer);
        }
        // Called for solid colliders as well: one that has just stopped being a trigger still has
        // a standalone shape, which is removed here.
        PlaceStandalone(slot);
    }
    native.SetBodyChildren(SlotOf(id), children, filter);
}

void PhysicsWorld::State::PlaceStandalone(uint32_t slot) {
    auto& c = colliders[slot];
    // Triggers stand alone even when they belong to a body, as do colliders without a body. A
    // solid collider on a body does not, because it is already a child of that body.
    bool wanted = Usable(slot) && (c.def.isTrigger || !c.body);
    if (wanted) {
        std::optional<uint32_t> body;
        if (c.body) body = SlotOf(c.body);
        // Also reached when the collider is already placed, which is how a changed layer gets to
        // the native world.
        native.AddStandalone(slot, {WorldPose(c), c.def.isTrigger, c.def.layer, body});
    } else if (c.standalone) {
        native.RemoveStandalone(slot);
    }
    c.standalone = wanted;
}

void PhysicsWorld::State::PlaceBodyTriggers(const BodySlot& body) {
    for (auto cid : body.colliders) {
        uint32_t slot = SlotOf(cid);
        if (colliders[slot].standalone) native.SetStandalonePose(slot, WorldPose(colliders[slot]));
    }
}

// Queues an exit for each open pair that has this collider on either side, then forgets those
// pairs. The exits must be queued before the erase, since the pair lists are the only source for
// them. Collision exits carry a zero vector and an empty last field.
void PhysicsWorld::State::EndPairsOf(ColliderId id) {
    auto involves = [id](const Pair& p) { return p.first == id || p.second == id; };
    for (const auto& p : triggerPairs)
        if (involves(p)) pendingTriggerExits.push_back({ContactPhase::Exit, p.first, p.second});
    for (const auto& p : contactPairs)
        if (involves(p))
            pendingCollisionExits.push_back({ContactPhase::Exit, p.first, p.second, glm::vec3(0.0f), {}});
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
}

ColliderId PhysicsWorld::CreateCollider(BodyId body, const ColliderDef& def) {
    auto& s = *state_;
    // Looked up for its check of the id, before a slot is taken. The checks that follow also throw
    // ahead of TakeSlot, so a refused definition leaves the counts alone.
    if (body) s.Body(body);
    RequireShapeFor(body, def.shape);
    RequireLayer(def.layer);
    if (!IsValidPose(def.localPose))
        throw PhysicsError("A collider's pose must be finite with a non-zero rotation");
    uint32_t slot = TakeSlot(s.colliders, s.freeColliders);
    auto& c = s.colliders[slot];
    c.body = body;
    c.def = def;
    c.def.localPose.rotation = glm::normalize(def.localPose.rotation);
    c.standalone = false;
    ++s.colliderCount;
    s.native.CreateShape(slot, def.shape, def.friction, def.restitution);
    ColliderId id = s.ColliderIdOf(slot);
    if (body) {
        // RebuildBody walks this list, so the new collider has to be on it first.
        s.Body(body).colliders.push_back(id);
        s.RebuildBody(body);
    } else {
        s.PlaceStandalone(slot);
    }
    return id;
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    auto& s = *state_;
    if (!s.Alive(id)) return;
    s.EndPairsOf(id);
    uint32_t slot = State::SlotOf(id);
    auto& c = s.colliders[slot];
    c.alive = false;
    // The collider leaves the list before the rebuild, so the native body no longer refers to the
    // shape when DestroyShape removes it. The owner is not alive when DestroyBody is the caller,
    // and then there is nothing to rebuild.
    if (s.Alive(c.body)) {
        std::erase(s.Body(c.body).colliders, id);
        s.RebuildBody(c.body);
    }
    s.native.DestroyShape(slot);
    c.standalone = false;
    c.body = {};
    ReleaseSlot(s.colliders, s.freeColliders, slot);
    --s.colliderCount;
}

bool PhysicsWorld::IsValid(ColliderId id) const { return state_->Alive(id); }

BodyId PhysicsWorld::GetBody(ColliderId id) const { return state_->Collider(id).body; }

namespace {

// Re-places a collider after a change of its record.
void Refresh(PhysicsWorld::State& s, ColliderId id) {
    const auto& c = s.Collider(id);
    if (c.body)
        s.RebuildBody(c.body);
    else
        s.PlaceStandalone(PhysicsWorld::State::SlotOf(id));
}

}  // namespace

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    auto& c = state_->Collider(id);
    if (c.def.enabled == enabled) return;
    c.def.enabled = enabled;
    // Only switching off ends pairs. The early return above keeps a repeated call from rebuilding
    // the body for nothing.
    if (!enabled) state_->EndPairsOf(id);
    Refresh(*state_, id);
}

bool PhysicsWorld::IsEnabled(ColliderId id) const { return state_->Collider(id).def.enabled; }

bool PhysicsWorld::IsTrigger(ColliderId id) const { return state_->Collider(id).def.isTrigger; }

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    auto& c = state_->Collider(id);
    if (c.def.isTrigger == isTrigger) return;
    // Pairs are ended before the flag flips, because triggers and solid contacts are tracked in
    // separate lists and the old kind of pair needs its own kind of exit.
    state_->EndPairsOf(id);
    c.def.isTrigger = isTrigger;
    Refresh(*state_, id);
}

int PhysicsWorld::Layer(ColliderId id) const { return state_->Collider(id).def.layer; }

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    auto& c = state_->Collider(id);
    RequireLayer(layer);
    if (c.def.layer == layer) return;
    c.def.layer = layer;
    Refresh(*state_, id);
}

Pose PhysicsWorld::LocalPose(ColliderId id) const { return state_->Collider(id).def.localPose; }

void PhysicsWorld::SetLocalPose(ColliderId id, const Pose& pose) {
    auto& s = *state_;
    auto& c = s.Collider(id);
    if (!IsValidPose(pose)) {
        Log::Warning("Physics: a collider pose that is not finite was ignored");
        return;
    }
    c.def.localPose = Pose(pose.position, glm::normalize(pose.rotation));
    uint32_t slot = State::SlotOf(id);
    // A standalone shape is placed in world space, a solid child relative to its body. A disabled
    // collider matches neither case; its stored pose is used when it is next placed.
    if (c.standalone)
        s.native.SetStandalonePose(slot, s.WorldPose(c));
    else if (c.body && s.Usable(slot))
        s.native.SetChildPose(State::SlotOf(c.body), slot, c.def.localPose);
}

Pose PhysicsWorld::WorldPose(ColliderId id) const { return state_->WorldPose(state_->Collider(id)); }

const Shape& PhysicsWorld::GetShape(ColliderId id) const { return state_->Collider(id).def.shape; }

void PhysicsWorld::SetShape(ColliderId id, const Shape& shape) {
    auto& s = *state_;
    auto& c = s.Collider(id);
    // Checked before anything changes, so a refused shape leaves the collider as it was.
    RequireShapeFor(c.body, shape);
    // Out of the world while the library's shape is replaced, then back in.
    bool enabled = c.def.enabled;
    // The flag is written directly because SetEnabled would also end the collider's pairs. A
    // collider that was already disabled stays out: the second Refresh finds it disabled and
    // places nothing.
    c.def.enabled = false;
    Refresh(s, id);
    c.def.shape = shape;
    s.native.CreateShape(State::SlotOf(id), shape, c.def.friction, c.def.restitution);
    c.def.enabled = enabled;
    Refresh(s, id);
}

Bounds PhysicsWorld::WorldBounds(ColliderId id) const {
    const auto& c = state_->Collider(id);
    return ShapeBounds(c.def.shape, state_->WorldPose(c));
}

uint64_t PhysicsWorld::UserData(ColliderId id) const { return state_->Collider(id).def.userData; }

}  // namespace engine::physics
