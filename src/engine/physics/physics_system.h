#pragma once
// Binds the physics world to the engine's objects. One system runs beside the Engine (create it
// after the Engine, destroy it before): it steps the world in every fixed step with
// Time::FixedDeltaTime() (slow motion shortens the step), moves the bodies' transforms, delivers
// trigger and collision callbacks after the step, and draws interpolated bodies each frame.
//
// Transforms are the truth for everything but dynamic bodies: writing a transform teleports its
// body at the next step. New colliders and moved transforms reach the world before each step, and
// before a query when colliders were added or removed; SyncTransforms() forces it.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/world.h"

namespace engine::physics {

class Rigidbody;
class Collider;
class PhysicsJoint;

// Registers Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, HingeJoint and
// ConeTwistJoint with engine::Registry. Idempotent.
void RegisterComponents();

class PhysicsSystem {
  public:
    explicit PhysicsSystem(Engine& engine, const WorldDef& def = {});
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The running system, or nullptr.
    static PhysicsSystem* Current();
    // The running system; throws PhysicsError when there is none.
    static PhysicsSystem& Require();

    PhysicsWorld& World() { return *world_; }
    // Distinguishes this system from earlier ones (components remember which one they joined).
    uint64_t Serial() const { return serial_; }

    // Brings the world up to date with the scene (see above).
    void SyncTransforms();
    // Syncs only when colliders, bodies or joints were added or removed since the last sync.
    void SyncIfChanged();

    // The components behind world ids, or nullptr.
    Collider* ColliderOf(ColliderId id) const;
    Rigidbody* RigidbodyOf(BodyId id) const;

    // Component bookkeeping (called by the components themselves).
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(PhysicsJoint& joint);
    void Remove(PhysicsJoint& joint);
    void MarkChanged() { changed_ = true; }
    // Destroy world objects while keeping the components behind their colliders known until the
    // next delivery, so that the ends of their pairs still reach the listeners.
    void DestroyBody(BodyId id);
    void DestroyCollider(ColliderId id);
    // Delivers now the ends queued since the last step (a collider component calls it as it is
    // destroyed: after that neither side of its pairs could be told).
    void DeliverPendingEnds();

  private:
    void FixedStep();
    // Writes the bodies' poses (the stepped ones, or the interpolated ones for drawing) into
    // their transforms, parents first.
    void PlaceBodies(bool interpolated);
    template <typename F>
    void ForEachBody(F&& f) {
        for (auto& level : bodies_)
            for (auto* rb : level) f(*rb);
    }
    void DeliverEvents();
    void Deliver(const std::vector<TriggerEvent>& triggers, const std::vector<CollisionEvent>& collisions);

    std::unique_ptr<PhysicsWorld> world_;
    uint64_t serial_;
    PhysicsSystem* previous_;
    // Bodies by their depth in the hierarchy: parents are placed before their children.
    std::vector<std::vector<Rigidbody*>> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<PhysicsJoint*> joints_;
    std::unordered_map<uint64_t, ObjectId> retired_;  // destroyed collider -> its component
    bool changed_ = false;
    std::vector<StageToken> stages_;
};

// The object id a component stores in the world's user data, and back.
uint64_t PackObjectId(ObjectId id);
ObjectId UnpackObjectId(uint64_t data);

}  // namespace engine::physics
