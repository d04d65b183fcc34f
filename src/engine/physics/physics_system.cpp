/*
 * Ties game objects to the physics world: carries transforms into the simulation, steps it, writes
 * poses back and hands contact events to listener components. A fixed step runs sync, step and
 * write-back in that order; a later stage delivers the events, and late update writes smoothed
 * poses. Transform versions are the shared signal: a version that differs from writtenVersion_
 * marks a move by game code, which the next sync passes on to the world. World ids lead back to
 * components through object ids kept as user data, with retired_ answering for colliders already
 * destroyed.
 */
#include "engine/physics/physics_system.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/guarded_call.h"
#include "engine/physics/components/collision_listener.h"
#include "engine/physics/components/joint_components.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/shape_colliders.h"

namespace engine::physics {
namespace {

// Each system puts back the one it found here when it ends, so nested systems must end in reverse
// order of creation.
PhysicsSystem* current = nullptr;
// Serials are not reused, so a list place stamped by an earlier system does not match a later one.
uint64_t nextSerial = 1;

bool SamePlace(const Transform& t, const Pose& pose) {
    constexpr float kEpsilon = 1e-6f;
    // q and -q are the same rotation, hence the abs around the dot product. For unit quaternions
    // the threshold lets a turn of up to about 0.16 degrees count as unchanged.
    return glm::all(glm::lessThanEqual(glm::abs(t.Position() - pose.position), glm::vec3(kEpsilon))) &&
           std::abs(glm::dot(t.Rotation(), pose.rotation)) >= 1.0f - kEpsilon;
}

void Place(Transform& t, const Pose& pose) {
    // A body at rest gets no write, so its transform is not marked as changed for nothing.
    if (SamePlace(t, pose)) return;
    t.SetPosition(pose.position);
    t.SetRotation(pose.rotation);
}

// A root has depth 0, its child 1.
size_t Depth(const Transform& t) {
    size_t depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

// Calls fn on every active, enabled listener of the collider's object.
template <typename F>
void Notify(Collider& collider, const char* what, F&& fn) {
    auto components = collider.GetGameObject().Components();
    for (Component* c : components) {
        auto* listener = dynamic_cast<ICollisionListener*>(c);
        // Tested just before each call, so a listener disabled by an earlier callback of the same
        // event is skipped.
        if (!listener || !c->IsActiveAndEnabled() || !c->ReceivesCallbacks()) continue;
        InvokeGuarded(fmt::format("{}.{} on '{}'", c->TypeName(), what, c->GetGameObject().Name()),
                      [&] { fn(*listener); });
    }
}

void DeliverTrigger(ContactPhase phase, Collider& to, Collider& other) {
    switch (phase) {
        case ContactPhase::Enter:
            Notify(to, "OnTriggerEnter", [&](ICollisionListener& l) { l.OnTriggerEnter(other); });
            break;
        case ContactPhase::Stay:
            Notify(to, "OnTriggerStay", [&](ICollisionListener& l) { l.OnTriggerStay(other); });
            break;
        case ContactPhase::Exit:
            Notify(to, "OnTriggerExit", [&](ICollisionListener& l) { l.OnTriggerExit(other); });
            break;
    }
}

void DeliverCollision(ContactPhase phase, const Collision& c) {
    Collider& to = *c.thisCollider;
    switch (phase) {
        case ContactPhase::Enter:
            Notify(to, "OnCollisionEnter", [&](ICollisionListener& l) { l.OnCollisionEnter(c); });
            break;
        case ContactPhase::Stay:
            Notify(to, "OnCollisionStay", [&](ICollisionListener& l) { l.OnCollisionStay(c); });
            break;
        case ContactPhase::Exit:
            Notify(to, "OnCollisionExit", [&](ICollisionListener& l) { l.OnCollisionExit(c); });
            break;
    }
}

// Index in the top 32 bits, world in the next 16, generation in the lowest 16: index 5, world 1,
// generation 3 gives 0x0000000500010003. World and generation must fit in 16 bits or keys would
// collide.
uint64_t RetiredKey(ColliderId id) {
    return (uint64_t{id.index} << 32) | (uint64_t{id.world} << 16) | id.generation;
}

}  // namespace

// Generation goes in the high half, slot in the low half: slot 7, generation 2 becomes
// 0x0000000200000007. UnpackObjectId must mirror this layout.
uint64_t PackObjectId(ObjectId id) { return (uint64_t{id.generation} << 32) | id.slot; }
ObjectId UnpackObjectId(uint64_t data) {
    return {static_cast<uint32_t>(data & 0xFFFFFFFFu), static_cast<uint32_t>(data >> 32)};
}

void RegisterComponents() {
    // The tag carries the component type without constructing a component. Names already
    // registered are skipped, so repeated calls do no harm.
    auto add = [](const char* name, auto tag) {
        using T = typename decltype(tag)::type;
        if (!Registry::IsRegistered(name)) Registry::Register<T>(name);
    };
    add("Rigidbody", std::type_identity<Rigidbody>{});
    add("BoxCollider", std::type_identity<BoxCollider>{});
    add("SphereCollider", std::type_identity<SphereCollider>{});
    add("CapsuleCollider", std::type_identity<CapsuleCollider>{});
    add("MeshCollider", std::type_identity<MeshCollider>{});
    add("HingeJoint", std::type_identity<HingeJoint>{});
    add("ConeTwistJoint", std::type_identity<ConeTwistJoint>{});
}

PhysicsSystem::PhysicsSystem(Engine& engine, const WorldDef& def)
    : world_(std::make_unique<PhysicsWorld>(def)), serial_(nextSerial++), previous_(current) {
    current = this;
    stages_.push_back(
        engine.AddStageCallback(FrameStage::FixedStep, "physics step", [this] { FixedStep(); }));
    stages_.push_back(engine.AddStageCallback(FrameStage::PhysicsCallbacks, "physics callbacks",
                                              [this] { DeliverEvents(); }));
    // Early in LateUpdate: cameras and drawing see the smoothed poses.
    stages_.push_back(engine.AddStageCallback(
        FrameStage::LateUpdate, "physics interpolation", [this] { PlaceBodies(true); }, -1000));
}

PhysicsSystem::~PhysicsSystem() {
    // The stage callbacks capture this, so they are dropped before the rest of the system goes.
    stages_.clear();
    current = previous_;
}

PhysicsSystem* PhysicsSystem::Current() { return current; }

PhysicsSystem& PhysicsSystem::Require() {
    if (!current) throw PhysicsError("No physics system is running (create engine::physics::PhysicsSystem)");
    return *current;
}

void PhysicsSystem::Add(Rigidbody& body) {
    auto place = [](Rigidbody& rb) -> ListPlace& { return rb.systemPlace_; };
    // A body already in this system's list keeps its stored depth, because Remove uses that depth
    // to find the bucket it sits in.
    if (body.systemPlace_.list != serial_) {
        // Parents before children: a body placed after its parent body keeps its own pose.
        body.depth_ = Depth(body.GetTransform());
        if (bodies_.size() <= body.depth_) bodies_.resize(body.depth_ + 1);
    }
    JoinList(bodies_[body.depth_], body, serial_, place);
    body.CreateBody(*this);
    changed_ = true;
}

void PhysicsSystem::Remove(Rigidbody& body) {
    body.DestroyBody();
    if (body.systemPlace_.list == serial_)
        LeaveList(bodies_[body.depth_], body, serial_,
                  [](Rigidbody& rb) -> ListPlace& { return rb.systemPlace_; });
    // The next sync then runs over the remaining colliders and joints, which may have depended on
    // this body.
    changed_ = true;
}

void PhysicsSystem::Add(Collider& collider) {
    JoinList(colliders_, collider, serial_, [](Collider& c) -> ListPlace& { return c.systemPlace_; });
    changed_ = true;
}

void PhysicsSystem::Remove(Collider& collider) {
    LeaveList(colliders_, collider, serial_, [](Collider& c) -> ListPlace& { return c.systemPlace_; });
}

void PhysicsSystem::Add(PhysicsJoint& joint) {
    JoinList(joints_, joint, serial_, [](PhysicsJoint& j) -> ListPlace& { return j.systemPlace_; });
    changed_ = true;
}

void PhysicsSystem::Remove(PhysicsJoint& joint) {
    LeaveList(joints_, joint, serial_, [](PhysicsJoint& j) -> ListPlace& { return j.systemPlace_; });
}

void PhysicsSystem::SyncIfChanged() {
    if (changed_) SyncTransforms();
}

void PhysicsSystem::SyncTransforms() {
    // Cleared first, so a change raised while syncing is kept for the next SyncIfChanged.
    changed_ = false;
    ForEachBody([&](Rigidbody& rb) {
        const Transform& t = rb.GetTransform();
        // An equal version means the world already has this pose. Setting it again would push a
        // smoothed pose from PlaceBodies back into the simulation.
        if (t.Version() == rb.writtenVersion_ || !world_->IsValid(rb.body_)) return;
        world_->SetPose(rb.body_, Pose(t.Position(), t.Rotation()));
        rb.writtenVersion_ = t.Version();
    });
    // Bodies come first, so colliders and joints sync against body poses that are already up to
    // date.
    for (auto* c : colliders_) c->Sync(*this);
    for (auto* j : joints_) j->Sync(*this);
}

void PhysicsSystem::FixedStep() {
    SyncTransforms();
    world_->Step(Time::FixedDeltaTime());
    PlaceBodies(false);
}

void PhysicsSystem::PlaceBodies(bool interpolated) {
    const auto& time = Engine::Current().GetTime();
    // The frame shows the pose one step behind game time, between the last two steps.
    float alpha = time.fixedDeltaTime > 0.0
                      ? static_cast<float>((time.gameTime - time.fixedTime) / time.fixedDeltaTime)
                      : 1.0f;
    // A transform moved by game code since our last write is a teleport still to come: leave it.
    ForEachBody([](Rigidbody& rb) { rb.movedByGame_ = rb.GetTransform().Version() != rb.writtenVersion_; });
    ForEachBody([&](Rigidbody& rb) {
        if (rb.movedByGame_ || !world_->IsValid(rb.body_)) return;
        // After a step, bodies get their exact pose. In late update, kinematic bodies and those
        // without interpolation keep it.
        if (!interpolated)
            Place(rb.GetTransform(), world_->GetPose(rb.body_));
        else if (rb.interpolate_ && !rb.IsKinematic())
            Place(rb.GetTransform(), world_->InterpolatedPose(rb.body_, alpha));
    });
    // After every write: a parent body's move has bumped its child bodies' versions too.
    ForEachBody([](Rigidbody& rb) {
        if (!rb.movedByGame_) rb.writtenVersion_ = rb.GetTransform().Version();
    });
}

void PhysicsSystem::DestroyCollider(ColliderId id) {
    if (!world_->IsValid(id)) return;
    // The owner is noted while the id is still valid, so an exit event delivered later can still
    // name the collider.
    retired_[RetiredKey(id)] = UnpackObjectId(world_->UserData(id));
    world_->DestroyCollider(id);
}

void PhysicsSystem::DestroyBody(BodyId id) {
    if (!world_->IsValid(id)) return;
    // A body takes its colliders with it, so their owners must be noted before the call below.
    for (auto c : world_->Colliders(id)) retired_[RetiredKey(c)] = UnpackObjectId(world_->UserData(c));
    world_->DestroyBody(id);
}

// Returns null when the id is unknown or its object no longer resolves; callers then drop the
// event.
Collider* PhysicsSystem::ColliderOf(ColliderId id) const {
    if (world_->IsValid(id))
        return dynamic_cast<Collider*>(Object::Resolve(UnpackObjectId(world_->UserData(id))));
    auto it = retired_.find(RetiredKey(id));
    return it == retired_.end() ? nullptr : dynamic_cast<Collider*>(Object::Resolve(it->second));
}

// Destroyed bodies are not remembered as colliders are, so their ids give null.
Rigidbody* PhysicsSystem::RigidbodyOf(BodyId id) const {
    if (!world_->IsValid(id)) return nullptr;
    return dynamic_cast<Rigidbody*>(Object::Resolve(UnpackObjectId(world_->UserData(id))));
}

void PhysicsSystem::DeliverEvents() {
    const auto triggers = world_->TriggerEvents();
    const auto collisions = world_->CollisionEvents();
    Deliver(triggers, collisions);
    // Emptied only after delivery, since the exit events just handled may have needed these
    // entries.
    retired_.clear();
}

void PhysicsSystem::DeliverPendingEnds() {
    std::vector<TriggerEvent> triggers;
    std::vector<CollisionEvent> collisions;
    world_->TakePendingEnds(triggers, collisions);
    // retired_ keeps its entries here; DeliverEvents empties it.
    Deliver(triggers, collisions);
}

void PhysicsSystem::Deliver(const std::vector<TriggerEvent>& triggers,
                            const std::vector<CollisionEvent>& collisions) {
    for (const auto& e : triggers) {
        Collider* trigger = ColliderOf(e.trigger);
        Collider* other = ColliderOf(e.other);
        if (!trigger || !other) continue;
        DeliverTrigger(e.phase, *trigger, *other);
        // The first callback may have destroyed either object, so both are looked up again before
        // the other side is told.
        if ((trigger = ColliderOf(e.trigger)) && (other = ColliderOf(e.other)))
            DeliverTrigger(e.phase, *other, *trigger);
    }
    for (const auto& e : collisions) {
        Collider* a = ColliderOf(e.a);
        Collider* b = ColliderOf(e.b);
        if (!a || !b) continue;
        Collision forA{a, b, b->AttachedRigidbody(), e.relativeVelocity, e.points};
        // The same contact seen from b: the roles swap and the relative velocity changes sign.
        Collision forB{b, a, a->AttachedRigidbody(), -e.relativeVelocity, e.points};
        for (auto& p : forB.contacts) {
            // Must run before the normal is flipped, or the offset would go the wrong way. With
            // point (0,0,0), normal (0,1,0) and separation -0.1, b's copy gets point (0,-0.1,0)
            // and normal (0,-1,0).
            p.point += p.normal * p.separation;  // the same contact on a's surface
            p.normal = -p.normal;
        }
        DeliverCollision(e.phase, forA);
        // forB still holds the pointers fetched before the first callback, so it is delivered only
        // if both colliders still resolve.
        if (ColliderOf(e.a) && ColliderOf(e.b)) DeliverCollision(e.phase, forB);
    }
}

}  // namespace engine::physics
