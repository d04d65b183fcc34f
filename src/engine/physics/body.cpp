// PhysicsWorld: bodies.
#include <fmt/format.h>

#include "engine/core/math_util.h"
#include "engine/log/log.h"
#include "engine/physics/world_state.h"

namespace engine::physics {
namespace {

// Brings the rotation to unit length. Callers test the pose with IsValidPose first, so a zero or
// non-finite rotation does not get here.
Pose Normalized(Pose p) {
    p.rotation = glm::normalize(p.rotation);
    return p;
}

bool CheckVector(const glm::vec3& v, const char* what) {
    if (IsFinite(v)) return true;
    Log::Warning("Physics: {} ignored, it is not finite", what);
    return false;
}

bool ValidMass(float mass) { return std::isfinite(mass) && mass > 0.0f; }

}  // namespace

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    auto& s = *state_;
    // Both checks come before TakeSlot, so a refused definition throws without using up a slot or
    // changing the body count.
    if (!IsValidPose(def.pose)) throw PhysicsError("A body's pose must be finite with a non-zero rotation");
    if (!ValidMass(def.mass))
        throw PhysicsError(fmt::format("A body's mass must be above zero (got {})", def.mass));
    uint32_t slot = TakeSlot(s.bodies, s.freeBodies);
    auto& b = s.bodies[slot];
    b.def = def;
    b.def.pose = Normalized(def.pose);
    // The slot may come from the free list, so whatever a former body left in its lists and
    // kinematic target is cleared.
    b.colliders.clear();
    b.joints.clear();
    // Equal poses make InterpolatedPose return the starting place for every alpha until the body
    // moves.
    b.previousPose = b.currentPose = b.def.pose;
    b.kinematicTarget.reset();
    ++s.bodyCount;
    s.native.CreateBody(
        slot, {def.type, b.def.pose, def.mass, def.linearDamping, def.angularDamping, def.canSleep});
    s.native.SetGravityEnabled(slot, def.useGravity);
    s.native.SetLocks(slot, def.lockRotation, def.lockPosition);
    // Starting velocities apply to dynamic bodies only. A non-finite one is logged and skipped,
    // and the body is still created.
    if (def.type == BodyType::Dynamic) {
        if (CheckVector(def.linearVelocity, "initial velocity"))
            s.native.SetLinearVelocity(slot, def.linearVelocity);
        if (CheckVector(def.angularVelocity, "initial angular velocity"))
            s.native.SetAngularVelocity(slot, def.angularVelocity);
    }
    // Slots count from 0 but ids from 1, so slot 0 is handed out as 1. The generation tells this
    // body from others that use the same slot at another time.
    return {slot + 1, s.worldIndex, b.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
    auto& s = *state_;
    if (!s.Alive(id)) return;
    auto& b = s.Body(id);
    // The loop runs over a copy, so it stays valid if DestroyJoint edits the body's own joint
    // list.
    for (auto joint : std::vector<JointId>(b.joints)) DestroyJoint(joint);
    // The body goes first, so that its colliders leave without rebuilding it one by one.
    auto colliders = std::move(b.colliders);
    b.colliders.clear();
    uint32_t slot = State::SlotOf(id);
    s.native.DestroyBody(slot);
    ReleaseSlot(s.bodies, s.freeBodies, slot);
    // With the body's slot released, DestroyCollider finds the owner no longer alive and skips its
    // list edit and RebuildBody, but it still queues exits for the collider's open pairs.
    for (auto collider : colliders) DestroyCollider(collider);
    --s.bodyCount;
}

bool PhysicsWorld::IsValid(BodyId id) const { return state_->Alive(id); }

BodyType PhysicsWorld::GetType(BodyId id) const { return state_->Body(id).def.type; }

void PhysicsWorld::SetType(BodyId id, BodyType type) {
    auto& b = state_->Body(id);
    if (b.def.type == type) return;
    b.def.type = type;
    // A target set under the old type must not move the body after the switch.
    b.kinematicTarget.reset();
    state_->native.SetBodyType(State::SlotOf(id), type);
}

Pose PhysicsWorld::GetPose(BodyId id) const { return state_->Body(id).currentPose; }

void PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
    auto& b = state_->Body(id);
    if (!IsValidPose(pose)) {
        Log::Warning("Physics: a body pose that is not finite was ignored");
        return;
    }
    // This is a teleport: setting both poses keeps InterpolatedPose from sliding the body between
    // the old place and the new one. A pending kinematic target is dropped too, or it would pull
    // the body away again.
    b.previousPose = b.currentPose = Normalized(pose);
    b.kinematicTarget.reset();
    state_->native.SetBodyPose(State::SlotOf(id), b.currentPose, true);
    // Solid colliders are children of the native body and follow it, but triggers are standalone
    // shapes and have to be moved separately.
    state_->PlaceBodyTriggers(b);
}

void PhysicsWorld::MoveKinematic(BodyId id, const Pose& pose) {
    auto& b = state_->Body(id);
    if (!IsValidPose(pose)) {
        Log::Warning("Physics: a kinematic target that is not finite was ignored");
        return;
    }
    // Only a kinematic body can hold a target; any other type is teleported at once by SetPose.
    // For a kinematic body the current pose stays as it is here and just the target is recorded,
    // so a second call before it is used replaces the first.
    if (b.def.type != BodyType::Kinematic) {
        SetPose(id, pose);
        return;
    }
    b.kinematicTarget = Normalized(pose);
}

// Blends from the previous pose (alpha 0) to the current one (alpha 1). With x going from 2 to 4,
// alpha 0.25 gives 2.5. Values outside 0..1 are clamped, and a non-finite alpha counts as 1.
Pose PhysicsWorld::InterpolatedPose(BodyId id, float alpha) const {
    const auto& b = state_->Body(id);
    alpha = std::isfinite(alpha) ? glm::clamp(alpha, 0.0f, 1.0f) : 1.0f;
    return {glm::mix(b.previousPose.position, b.currentPose.position, alpha),
            glm::slerp(b.previousPose.rotation, b.currentPose.rotation, alpha)};
}

glm::vec3 PhysicsWorld::LinearVelocity(BodyId id) const {
    // The record itself is not needed; the lookup is made for its check of the id before the bare
    // slot number goes to the native world.
    state_->Body(id);
    return state_->native.LinearVelocity(State::SlotOf(id));
}

void PhysicsWorld::SetLinearVelocity(BodyId id, const glm::vec3& velocity) {
    if (state_->Body(id).def.type != BodyType::Dynamic || !CheckVector(velocity, "velocity")) return;
    state_->native.SetLinearVelocity(State::SlotOf(id), velocity);
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    state_->Body(id);
    return state_->native.AngularVelocity(State::SlotOf(id));
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const glm::vec3& velocity) {
    const auto& b = state_->Body(id);
    if (b.def.type != BodyType::Dynamic || !CheckVector(velocity, "angular velocity")) return;
    glm::vec3 w = velocity;
    float speed = glm::length(w);
    // Scales the vector down to the limit and keeps its axis: at speed 100 with a limit of 50 the
    // factor is 0.5. The limit is not negative, so the speed is above zero whenever this divides.
    if (speed > b.def.maxAngularVelocity) w *= b.def.maxAngularVelocity / speed;
    state_->native.SetAngularVelocity(State::SlotOf(id), w);
}

glm::vec3 PhysicsWorld::PointVelocity(BodyId id, const glm::vec3& worldPoint) const {
    uint32_t slot = State::SlotOf(id);
    state_->Body(id);
    // Velocity of a point on a rigid body: v + w x r, with r measured from the centre of mass, not
    // from the body's origin. For w = (0, 0, 2) and r = (1, 0, 0) the turning part is (0, 2, 0).
    return state_->native.LinearVelocity(slot) +
           glm::cross(state_->native.AngularVelocity(slot), worldPoint - state_->native.CenterOfMass(slot));
}

void PhysicsWorld::AddForce(BodyId id, const glm::vec3& force, ForceMode mode) {
    const auto& b = state_->Body(id);
    if (b.def.type != BodyType::Dynamic || !CheckVector(force, "force")) return;
    uint32_t slot = State::SlotOf(id);
    // The native world takes only forces and impulses, so the two modes that ignore mass are
    // multiplied by it first. For a body of mass 2, a VelocityChange of 3 becomes an impulse of 6,
    // which changes the speed by 3.
    switch (mode) {
        case ForceMode::Force:
            state_->native.ApplyForce(slot, force, std::nullopt);
            break;
        case ForceMode::Acceleration:
            state_->native.ApplyForce(slot, force * b.def.mass, std::nullopt);
            break;
        case ForceMode::Impulse:
            state_->native.ApplyImpulse(slot, force, std::nullopt);
            break;
        case ForceMode::VelocityChange:
            state_->native.ApplyImpulse(slot, force * b.def.mass, std::nullopt);
            break;
    }
}

void PhysicsWorld::AddForceAtPosition(BodyId id, const glm::vec3& force, const glm::vec3& worldPoint,
                                      ForceMode mode) {
    const auto& b = state_->Body(id);
    if (b.def.type != BodyType::Dynamic || !CheckVector(force, "force") ||
        !CheckVector(worldPoint, "force position"))
        return;
    uint32_t slot = State::SlotOf(id);
    // Same conversion as in AddForce, but the point is passed on, so a push off the centre of mass
    // also turns the body. If either vector is not finite, nothing is applied at all.
    switch (mode) {
        case ForceMode::Force:
            state_->native.ApplyForce(slot, force, worldPoint);
            break;
        case ForceMode::Acceleration:
            state_->native.ApplyForce(slot, force * b.def.mass, worldPoint);
            break;
        case ForceMode::Impulse:
            state_->native.ApplyImpulse(slot, force, worldPoint);
            break;
        case ForceMode::VelocityChange:
            state_->native.ApplyImpulse(slot, force * b.def.mass, worldPoint);
            break;
    }
}

float PhysicsWorld::Mass(BodyId id) const { return state_->Body(id).def.mass; }

void PhysicsWorld::SetMass(BodyId id, float mass) {
    auto& b = state_->Body(id);
    if (!ValidMass(mass)) {
        Log::Warning("Physics: mass {} refused (it must be above zero); the body keeps {}", mass, b.def.mass);
        return;
    }
    // AddForce multiplies by this stored mass, so it has to change together with the native one.
    b.def.mass = mass;
    state_->native.SetMass(State::SlotOf(id), mass);
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    state_->Body(id).def.useGravity = useGravity;
    state_->native.SetGravityEnabled(State::SlotOf(id), useGravity);
}

bool PhysicsWorld::UseGravity(BodyId id) const { return state_->Body(id).def.useGravity; }

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
    auto& b = state_->Body(id);
    // One non-finite value rejects both, without a log message. Finite values are clamped, so 1.5
    // is stored and applied as 1.
    if (!std::isfinite(linear) || !std::isfinite(angular)) return;
    b.def.linearDamping = glm::clamp(linear, 0.0f, 1.0f);
    b.def.angularDamping = glm::clamp(angular, 0.0f, 1.0f);
    state_->native.SetDamping(State::SlotOf(id), b.def.linearDamping, b.def.angularDamping);
}

void PhysicsWorld::SetRotationLocks(BodyId id, AxisLocks locks) {
    auto& b = state_->Body(id);
    b.def.lockRotation = locks;
    // The native call sets both kinds of lock at once, so the unchanged position locks are passed
    // along to keep them.
    state_->native.SetLocks(State::SlotOf(id), b.def.lockRotation, b.def.lockPosition);
}

AxisLocks PhysicsWorld::RotationLocks(BodyId id) const { return state_->Body(id).def.lockRotation; }

void PhysicsWorld::SetPositionLocks(BodyId id, AxisLocks locks) {
    auto& b = state_->Body(id);
    b.def.lockPosition = locks;
    state_->native.SetLocks(State::SlotOf(id), b.def.lockRotation, b.def.lockPosition);
}

void PhysicsWorld::SetMaxAngularVelocity(BodyId id, float radiansPerSecond) {
    // Written as a negated comparison so that NaN is refused along with negative values. Zero and
    // infinity pass; infinity amounts to no limit.
    if (!(radiansPerSecond >= 0.0f)) return;
    state_->Body(id).def.maxAngularVelocity = radiansPerSecond;
}

float PhysicsWorld::MaxAngularVelocity(BodyId id) const { return state_->Body(id).def.maxAngularVelocity; }

bool PhysicsWorld::IsSleeping(BodyId id) const {
    state_->Body(id);
    return state_->native.IsSleeping(State::SlotOf(id));
}

void PhysicsWorld::WakeUp(BodyId id) {
    state_->Body(id);
    state_->native.WakeUp(State::SlotOf(id));
}

uint64_t PhysicsWorld::UserData(BodyId id) const { return state_->Body(id).def.userData; }

// Returns the live list, which CreateCollider and DestroyCollider edit. Copy it before looping if
// the loop does either.
const std::vector<ColliderId>& PhysicsWorld::Colliders(BodyId id) const { return state_->Body(id).colliders; }

}  // namespace engine::physics
