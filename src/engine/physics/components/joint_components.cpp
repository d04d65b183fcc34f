/*
 * Keeps one world joint per component in step with the two bodies it links. Enabling puts the
 * component on the physics system's list; Sync then compares the current body ids with those the
 * joint was built from and rebuilds it when they differ. A stored joint id counts only together
 * with the serial of the system that made it. The concrete kinds supply just Create and their own
 * fields.
 */
#include "engine/physics/components/joint_components.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/physics_system.h"

namespace engine::physics {

// hasConnected_ is kept apart from the reference so that a partner which has since gone is not
// mistaken for no partner: Sync waits in the first case and joins to the world in the second.
void PhysicsJoint::SetConnectedBody(GameObject* object) {
    connected_ = object;
    hasConnected_ = object != nullptr;
    DestroyJoint();
    if (auto* system = PhysicsSystem::Current()) system->MarkChanged();
}

// The serial is compared before the id is tried, since an id from an earlier system could match an
// unrelated joint in the present world.
JointId PhysicsJoint::PhysicsId() const {
    auto* system = PhysicsSystem::Current();
    if (!system || system->Serial() != systemSerial_ || !system->World().IsValid(joint_)) return {};
    return joint_;
}

void PhysicsJoint::OnEnable() {
    if (auto* system = PhysicsSystem::Current()) system->Add(*this);
}

void PhysicsJoint::OnDisable() {
    DestroyJoint();
    if (auto* system = PhysicsSystem::Current()) system->Remove(*this);
}

// This repeats OnDisable after a normal disable, so Remove has to accept a joint that is no longer
// listed.
PhysicsJoint::~PhysicsJoint() { OnDisable(); }

void PhysicsJoint::DestroyJoint() {
    // A non-null PhysicsId proves that a system is running, so Current() can be dereferenced here.
    if (PhysicsId()) PhysicsSystem::Current()->World().DestroyJoint(joint_);
    joint_ = {};
}

void PhysicsJoint::Sync(PhysicsSystem& system) {
    auto* own = GetComponent<Rigidbody>();
    BodyId self = own ? own->PhysicsId() : BodyId{};
    BodyId other;
    if (hasConnected_) {
        GameObject* target = connected_.Get();
        auto* rb = target ? target->GetComponent<Rigidbody>() : nullptr;
        other = rb ? rb->PhysicsId() : BodyId{};
        // Going on with a null id would tie this body to the world, which is what a null partner
        // means to Create.
        if (!other) return;  // waits for (or lost) its partner
    }
    // A rebuilt body comes back under another id, so comparing ids is enough to notice that the
    // joint must be made anew.
    if (PhysicsId() && self == self_ && other == other_) return;
    DestroyJoint();
    if (!self) return;
    try {
        joint_ = Create(system.World(), self, other, GetTransform().TransformPoint(anchor_));
        self_ = self;
        other_ = other;
        systemSerial_ = system.Serial();
    } catch (const PhysicsError& e) {
        // joint_ is still null after a failure, so a later Sync tries again.
        Log::Warning("{} on '{}' not made: {}", TypeName(), GetGameObject().Name(), e.what());
    }
}

void PhysicsJoint::Load(const nlohmann::json& fields, LoadContext& ctx) {
    if (auto it = fields.find("connectedBody"); it != fields.end() && !it->is_null())
        SetConnectedBody(&ctx.Require(it->get<std::string>()));
    ReadVec3(fields, "anchor", anchor_);
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    useLimits_ = true;
    min_ = minDegrees;
    max_ = maxDegrees;
}

// The axis is turned into world space when the joint is made, and limits go from degrees to
// radians: -45 and 90 become about -0.785 and 1.571.
JointId HingeJoint::Create(PhysicsWorld& world, BodyId self, BodyId connected, const glm::vec3& anchor) {
    HingeJointDef def;
    def.bodyA = self;
    def.bodyB = connected;
    def.anchor = anchor;
    def.axis = GetTransform().TransformDirection(axis_);
    def.enableLimit = useLimits_;
    def.lowerAngle = glm::radians(min_);
    def.upperAngle = glm::radians(max_);
    return world.CreateHingeJoint(def);
}

void HingeJoint::Load(const nlohmann::json& fields, LoadContext& ctx) {
    PhysicsJoint::Load(fields, ctx);
    static const FieldTable<HingeJoint> table{{"axis", &HingeJoint::axis_},
                                              {"useLimits", &HingeJoint::useLimits_},
                                              {"min", &HingeJoint::min_},
                                              {"max", &HingeJoint::max_}};
    table.Read(fields, *this);
}

void ConeTwistJoint::SetSpans(float swing1Degrees, float swing2Degrees, float twistDegrees) {
    swing1_ = swing1Degrees;
    swing2_ = swing2Degrees;
    twist_ = twistDegrees;
}

JointId ConeTwistJoint::Create(PhysicsWorld& world, BodyId self, BodyId connected, const glm::vec3& anchor) {
    ConeTwistJointDef def;
    def.bodyA = self;
    def.bodyB = connected;
    def.anchor = anchor;
    def.twistAxis = GetTransform().TransformDirection(twistAxis_);
    def.swingSpan1 = glm::radians(swing1_);
    def.swingSpan2 = glm::radians(swing2_);
    def.twistSpan = glm::radians(twist_);
    return world.CreateConeTwistJoint(def);
}

// The base fields are read first; a field missing from the table's input leaves the default span,
// 45 degrees or about 0.785 radians in Create.
void ConeTwistJoint::Load(const nlohmann::json& fields, LoadContext& ctx) {
    PhysicsJoint::Load(fields, ctx);
    static const FieldTable<ConeTwistJoint> table{{"twistAxis", &ConeTwistJoint::twistAxis_},
                                                  {"swing1", &ConeTwistJoint::swing1_},
                                                  {"swing2", &ConeTwistJoint::swing2_},
                                                  {"twist", &ConeTwistJoint::twist_}};
    table.Read(fields, *this);
}

}  // namespace engine::physics
