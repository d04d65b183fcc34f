#pragma once
// The physics library behind our own types. Internal to engine/physics: PhysicsWorld keeps the
// records, ids and events; this class only owns the library's objects and answers in our types.
// Everything is addressed by the PhysicsWorld's slot numbers (body slot, collider slot, joint slot).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/body.h"
#include "engine/physics/contact.h"
#include "engine/physics/layers.h"
#include "engine/physics/shape.h"

namespace engine::physics::detail {

inline constexpr uint32_t kNoCollider = 0xFFFFFFFFu;

// Pairing bits: group = the layers an object carries; mask = the layers it may touch.
struct NativeFilter {
    LayerMask group = 0;
    LayerMask mask = 0;
};

struct NativeBodyDesc {
    BodyType type = BodyType::Dynamic;
    Pose pose;
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool canSleep = true;
};

struct NativeChild {
    uint32_t collider = kNoCollider;
    Pose localPose;
    int layer = 0;  // pairs of children are filtered by their own layers, not the body's union
};

// A collider with its own library object: static scenery, or a trigger (static, or riding on a body).
struct NativeStandalone {
    Pose pose;
    bool trigger = false;
    int layer = 0;
    std::optional<uint32_t> body;  // the body a trigger rides on (its own colliders are never sensed)
};

struct NativeHit {
    uint32_t collider = kNoCollider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float fraction = 0.0f;
};

struct NativeContact {
    uint32_t colliderA = kNoCollider;
    uint32_t colliderB = kNoCollider;
    ContactPoint point;  // normal from B towards A, point on B
};

// Decides, per collider slot, whether a query may report it.
using ColliderAccept = std::function<bool(uint32_t collider)>;

class NativeWorld {
  public:
    NativeWorld(const glm::vec3& gravity, int solverIterations);
    ~NativeWorld();
    NativeWorld(const NativeWorld&) = delete;
    NativeWorld& operator=(const NativeWorld&) = delete;

    void SetGravity(const glm::vec3& gravity);
    void Step(float seconds);

    // Shapes, one per collider slot (replacing any earlier one). Must not be in use when replaced.
    void CreateShape(uint32_t collider, const Shape& shape, float friction, float restitution);
    void DestroyShape(uint32_t collider);

    void CreateBody(uint32_t body, const NativeBodyDesc& desc);
    void DestroyBody(uint32_t body);
    // Rebuilds the body's compound from the solid colliders given; recomputes its inertia.
    void SetBodyChildren(uint32_t body, const std::vector<NativeChild>& children, NativeFilter filter);
    // Moves one solid collider inside its body without rebuilding it (contacts stay).
    void SetChildPose(uint32_t body, uint32_t collider, const Pose& localPose);
    void SetBodyType(uint32_t body, BodyType type);
    void SetMass(uint32_t body, float mass);
    Pose BodyPose(uint32_t body) const;
    // Teleport (no velocity from the move) or kinematic move (the step derives a velocity).
    void SetBodyPose(uint32_t body, const Pose& pose, bool teleport);
    glm::vec3 LinearVelocity(uint32_t body) const;
    glm::vec3 AngularVelocity(uint32_t body) const;
    glm::vec3 CenterOfMass(uint32_t body) const;
    void SetLinearVelocity(uint32_t body, const glm::vec3& v);
    void SetAngularVelocity(uint32_t body, const glm::vec3& w);
    void ApplyImpulse(uint32_t body, const glm::vec3& impulse, std::optional<glm::vec3> worldPoint);
    void ApplyForce(uint32_t body, const glm::vec3& force, std::optional<glm::vec3> worldPoint);
    void SetGravityEnabled(uint32_t body, bool enabled);
    void SetDamping(uint32_t body, float linear, float angular);
    void SetLocks(uint32_t body, AxisLocks rotation, AxisLocks position);
    bool IsSleeping(uint32_t body) const;
    void WakeUp(uint32_t body);

    // Colliders that stand alone: static scenery and every trigger. Triggers pair in the
    // broadphase like solids (with no response), never with another trigger or their own body.
    void AddStandalone(uint32_t collider, const NativeStandalone& desc);
    void RemoveStandalone(uint32_t collider);
    void SetStandalonePose(uint32_t collider, const Pose& pose);

    void CreateHinge(uint32_t joint, uint32_t bodyA, std::optional<uint32_t> bodyB, const glm::vec3& anchor,
                     const glm::vec3& axis, std::optional<std::pair<float, float>> limits,
                     bool collideConnected);
    void CreateConeTwist(uint32_t joint, uint32_t bodyA, std::optional<uint32_t> bodyB,
                         const glm::vec3& anchor, const glm::vec3& twistAxis, float swing1, float swing2,
                         float twist, bool collideConnected);
    void DestroyJoint(uint32_t joint);

    // Contact points of the last step, any separation: between solids, and of triggers with what
    // they overlap.
    void CollectContacts(std::vector<NativeContact>& out) const;

    void RayTest(const glm::vec3& from, const glm::vec3& to, LayerMask mask, const ColliderAccept& accept,
                 bool all, std::vector<NativeHit>& out) const;
    void SphereSweep(const glm::vec3& from, const glm::vec3& to, float radius, LayerMask mask,
                     const ColliderAccept& accept, bool all, std::vector<NativeHit>& out) const;
    // Colliders touching shape placed at pose (duplicates possible).
    void Overlap(const Shape& shape, const Pose& pose, LayerMask mask, const ColliderAccept& accept,
                 std::vector<uint32_t>& out) const;
    // Same, with the shape of a collider slot.
    void OverlapCollider(uint32_t collider, const Pose& pose, LayerMask mask, const ColliderAccept& accept,
                         std::vector<uint32_t>& out) const;
    // The point of the collider's convex shape (at pose) closest to point; point itself when inside.
    glm::vec3 ClosestPointOnConvex(uint32_t collider, const Pose& pose, const glm::vec3& point) const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics::detail
