// PhysicsWorld: joints.
#include <fmt/format.h>

#include "engine/core/math_util.h"
#include "engine/physics/world_state.h"

namespace engine::physics {
namespace {

using State = PhysicsWorld::State;

// Reserves a slot and enters the joint in the lists of its bodies; the library's constraint is
// made by the caller. The checks come before TakeSlot, so a refused joint uses up no slot.
uint32_t NewJointSlot(State& s, BodyId a, BodyId b) {
    s.Body(a);
    if (b) s.Body(b);
    if (a == b) throw PhysicsError("A joint needs two different bodies");
    uint32_t slot = TakeSlot(s.joints, s.freeJoints);
    auto& j = s.joints[slot];
    j.a = a;
    j.b = b;
    // The index is the slot plus one, which keeps 0 free for the null id: slot 0 gets index 1.
    JointId id{slot + 1, s.worldIndex, j.generation};
    s.Body(a).joints.push_back(id);
    if (b) s.Body(b).joints.push_back(id);
    return slot;
}

// Turns a null body into nullopt, which the native side takes as a joint to the world.
std::optional<uint32_t> OptionalBody(BodyId b) {
    if (!b) return std::nullopt;
    return State::SlotOf(b);
}

// A zero result from the normalisation marks an axis without a usable direction.
glm::vec3 RequireAxis(const glm::vec3& anchor, const glm::vec3& axis) {
    glm::vec3 unit = SafeNormalize(axis);
    if (!IsFinite(anchor) || unit == glm::vec3(0.0f))
        throw PhysicsError("A joint needs a finite anchor and a non-zero axis");
    return unit;
}

}  // namespace

JointId PhysicsWorld::CreateHingeJoint(const HingeJointDef& def) {
    auto& s = *state_;
    glm::vec3 axis = RequireAxis(def.anchor, def.axis);
    // Written as a negated <= so that a NaN limit is refused too. Equal limits pass.
    if (def.enableLimit && !(def.lowerAngle <= def.upperAngle))
        throw PhysicsError(fmt::format("Hinge limits {} > {}", def.lowerAngle, def.upperAngle));
    // The native joint is stored under this slot number, so the slot must exist before the
    // constraint is created.
    uint32_t slot = NewJointSlot(s, def.bodyA, def.bodyB);
    std::optional<std::pair<float, float>> limits;
    if (def.enableLimit) limits = std::make_pair(def.lowerAngle, def.upperAngle);
    s.native.CreateHinge(slot, State::SlotOf(def.bodyA), OptionalBody(def.bodyB), def.anchor, axis, limits,
                         def.collideConnected);
    return {slot + 1, s.worldIndex, s.joints[slot].generation};
}

JointId PhysicsWorld::CreateConeTwistJoint(const ConeTwistJointDef& def) {
    auto& s = *state_;
    glm::vec3 axis = RequireAxis(def.anchor, def.twistAxis);
    // A NaN span fails these comparisons and is refused like a negative one.
    if (!(def.swingSpan1 >= 0.0f && def.swingSpan2 >= 0.0f && def.twistSpan >= 0.0f))
        throw PhysicsError("Cone-twist spans must not be negative");
    uint32_t slot = NewJointSlot(s, def.bodyA, def.bodyB);
    s.native.CreateConeTwist(slot, State::SlotOf(def.bodyA), OptionalBody(def.bodyB), def.anchor, axis,
                             def.swingSpan1, def.swingSpan2, def.twistSpan, def.collideConnected);
    return {slot + 1, s.worldIndex, s.joints[slot].generation};
}

void PhysicsWorld::DestroyJoint(JointId id) {
    auto& s = *state_;
    // A null or outdated id is ignored, so destroying a joint twice does nothing the second time.
    if (!IsValid(id)) return;
    uint32_t slot = id.index - 1;
    auto& j = s.joints[slot];
    // The constraint goes before the slot is released, so a reused slot does not meet the old one.
    s.native.DestroyJoint(slot);
    // An end may be the world or a body that is already gone; the Alive test skips it.
    for (auto body : {j.a, j.b})
        if (s.Alive(body)) std::erase(s.Body(body).joints, id);
    ReleaseSlot(s.joints, s.freeJoints, slot);
}

// The range is checked before the slot is read. Comparing the generation keeps an old id from
// matching a later joint in the same slot.
bool PhysicsWorld::IsValid(JointId id) const {
    const auto& s = *state_;
    return id.index != 0 && id.world == s.worldIndex && id.index <= s.joints.size() &&
           s.joints[id.index - 1].alive && s.joints[id.index - 1].generation == id.generation;
}

}  // namespace engine::physics
