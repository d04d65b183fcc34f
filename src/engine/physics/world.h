#pragma once
// The physics world: bodies, colliders, joints, one step at a time, and queries. Knows nothing of
// game objects (physics_system.h binds it to them). Main thread only. Every call taking an id
// throws PhysicsError for a null or stale id, except IsValid and Destroy*, which accept them.
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/joint.h"
#include "engine/physics/query.h"

namespace engine::physics {

struct WorldDef {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    int solverIterations = 10;
};

class PhysicsWorld {
  public:
    explicit PhysicsWorld(const WorldDef& def = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- world (world.cpp)
    // Advances by seconds (any positive length: slow motion shortens the step), then gathers the
    // trigger and collision events of the step. A length <= 0 or not finite does nothing.
    void Step(double seconds);
    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& gravity);
    // Events of the last Step (and the ends caused by disabling or destroying since the step before).
    const std::vector<TriggerEvent>& TriggerEvents() const;
    const std::vector<CollisionEvent>& CollisionEvents() const;
    // Hands over the ends that disabling or destroying has queued since the last Step; that Step
    // reports them no more. For a caller that must deliver them while both sides still exist.
    void TakePendingEnds(std::vector<TriggerEvent>& triggers, std::vector<CollisionEvent>& collisions);
    size_t BodyCount() const;
    size_t ColliderCount() const;

    // --- bodies (body.cpp)
    BodyId CreateBody(const BodyDef& def);
    // Destroys the body, its joints and its colliders. A null or stale id is ignored.
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const;
    BodyType GetType(BodyId id) const;
    // Dynamic <-> kinematic; the velocities are kept for a dynamic body, zeroed for a kinematic one.
    void SetType(BodyId id, BodyType type);
    Pose GetPose(BodyId id) const;
    // Teleports: the body is at pose now, with no sweep between the old and new places.
    void SetPose(BodyId id, const Pose& pose);
    // Kinematic bodies: reach pose by the end of the next step, pushing what is in the way.
    void MoveKinematic(BodyId id, const Pose& pose);
    // The pose between the last two steps, alpha 0 (previous) to 1 (last), for smooth drawing.
    Pose InterpolatedPose(BodyId id, float alpha) const;
    glm::vec3 LinearVelocity(BodyId id) const;
    void SetLinearVelocity(BodyId id, const glm::vec3& velocity);
    glm::vec3 AngularVelocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, const glm::vec3& velocity);
    // Velocity of the body's material at a world point.
    glm::vec3 PointVelocity(BodyId id, const glm::vec3& worldPoint) const;
    // At the centre of mass. Dynamic bodies only (others ignore it); a non-finite value is
    // dropped with a warning.
    void AddForce(BodyId id, const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // At a world point, so that it also turns the body.
    void AddForceAtPosition(BodyId id, const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    float Mass(BodyId id) const;
    // A mass <= 0 or not finite is refused with a warning (the old mass stays).
    void SetMass(BodyId id, float mass);
    void SetUseGravity(BodyId id, bool useGravity);
    bool UseGravity(BodyId id) const;
    void SetDamping(BodyId id, float linear, float angular);
    void SetRotationLocks(BodyId id, AxisLocks locks);
    AxisLocks RotationLocks(BodyId id) const;
    void SetPositionLocks(BodyId id, AxisLocks locks);
    void SetMaxAngularVelocity(BodyId id, float radiansPerSecond);
    float MaxAngularVelocity(BodyId id) const;
    bool IsSleeping(BodyId id) const;
    void WakeUp(BodyId id);
    uint64_t UserData(BodyId id) const;
    const std::vector<ColliderId>& Colliders(BodyId id) const;

    // --- colliders (collider.cpp)
    // On body (null: static scenery). A triangle mesh on a body, or bad geometry, throws.
    ColliderId CreateCollider(BodyId body, const ColliderDef& def);
    // A null or stale id is ignored. Pairs it was part of end (Exit) at the next Step.
    void DestroyCollider(ColliderId id);
    bool IsValid(ColliderId id) const;
    BodyId GetBody(ColliderId id) const;
    // A disabled collider is out of the world: no contacts, no queries. Enabling it inside a
    // trigger gives an Enter at the next step.
    void SetEnabled(ColliderId id, bool enabled);
    bool IsEnabled(ColliderId id) const;
    bool IsTrigger(ColliderId id) const;
    void SetTrigger(ColliderId id, bool isTrigger);
    int Layer(ColliderId id) const;
    void SetLayer(ColliderId id, int layer);
    Pose LocalPose(ColliderId id) const;
    void SetLocalPose(ColliderId id, const Pose& pose);
    Pose WorldPose(ColliderId id) const;
    const Shape& GetShape(ColliderId id) const;
    void SetShape(ColliderId id, const Shape& shape);
    Bounds WorldBounds(ColliderId id) const;
    uint64_t UserData(ColliderId id) const;

    // --- queries (query.cpp). Directions need not be unit length; a zero direction finds nothing.
    // Rays ignore colliders that contain their origin.
    std::optional<QueryHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    const QueryFilter& filter = {}) const;
    // Sorted by distance (ties by collider id).
    std::vector<QueryHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     const QueryFilter& filter = {}) const;
    // Sphere sweeps also report colliders the sphere overlaps at its start (distance 0).
    std::optional<QueryHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                       float maxDistance, const QueryFilter& filter = {}) const;
    std::vector<QueryHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                        float maxDistance, const QueryFilter& filter = {}) const;
    // Colliders overlapping the volume, in id order.
    std::vector<ColliderId> OverlapSphere(const glm::vec3& center, float radius,
                                          const QueryFilter& filter = {}) const;
    std::vector<ColliderId> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                       const glm::quat& rotation, const QueryFilter& filter = {}) const;
    // Colliders overlapping this collider's shape where it stands (itself and its body excluded).
    std::vector<ColliderId> OverlapCollider(ColliderId id, const QueryFilter& filter = {}) const;
    // The point of the collider closest to point (point itself when inside).
    glm::vec3 ClosestPoint(ColliderId id, const glm::vec3& point) const;
    bool ContainsPoint(ColliderId id, const glm::vec3& point) const;

    // --- joints (joint.cpp)
    JointId CreateHingeJoint(const HingeJointDef& def);
    JointId CreateConeTwistJoint(const ConeTwistJointDef& def);
    void DestroyJoint(JointId id);
    bool IsValid(JointId id) const;

    struct State;

  private:
    std::unique_ptr<State> state_;
};

}  // namespace engine::physics
