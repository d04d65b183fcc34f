/*
 * Represents a game object as a body in the physics world and keeps its settings in def_, which
 * outlives that body. Setters write def_ and, if LiveWorld finds the body, the world as well, so a
 * body made later starts with the same settings. Velocities differ: the world holds them while the
 * body lives, and DestroyBody brings them back into def_. After a pose is written, the transform's
 * version is noted so that later changes to the transform can be told from this one.
 */
#include "engine/physics/components/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "engine/physics/physics_system.h"

namespace engine::physics {
namespace {

// A missing or null field keeps the current locks. A single true locks all three axes, while
// [true, false, true] locks x and z; a list of any other length than three throws.
AxisLocks ReadLocks(const nlohmann::json& j, const char* key, AxisLocks current) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return current;
    if (it->is_boolean()) return {it->get<bool>(), it->get<bool>(), it->get<bool>()};
    auto v = it->get<std::vector<bool>>();
    if (v.size() != 3) throw TemplateError(std::string("Rigidbody \"") + key + "\" takes three booleans");
    return {v[0], v[1], v[2]};
}

}  // namespace

// A body id means something only in the system that made it, so the serial is checked before the
// id. Ask again for each use instead of storing the pointer, as the system may have ended or been
// replaced.
PhysicsWorld* Rigidbody::LiveWorld() const {
    auto* system = PhysicsSystem::Current();
    if (!system || system->Serial() != systemSerial_ || !system->World().IsValid(body_)) return nullptr;
    return &system->World();
}

// Settings can wait in def_ for a body, but a push has nowhere to be remembered, hence the
// warning. After true, the caller can use LiveWorld() without a null check.
bool Rigidbody::RequireBody(const char* what) const {
    if (LiveWorld()) return true;
    Log::Warning("Rigidbody on '{}' has no physics body (disabled, or no physics running): {} dropped",
                 GetGameObject().Name(), what);
    return false;
}

void Rigidbody::CreateBody(PhysicsSystem& system) {
    const Transform& t = GetTransform();
    def_.pose = Pose(t.Position(), t.Rotation());
    def_.userData = PackObjectId(Id());
    body_ = system.World().CreateBody(def_);
    // The world owns the velocities from here on. If the system later ends and takes the body with
    // it, Velocity() then reads zero, not an old starting speed. This must follow CreateBody,
    // which needs the values.
    def_.linearVelocity = def_.angularVelocity = glm::vec3(0.0f);
    systemSerial_ = system.Serial();
    writtenVersion_ = t.Version();
}

// Saves the motion before the body goes, so one moving at 5 along x when disabled starts at 5
// along x when it is made again.
void Rigidbody::DestroyBody() {
    if (auto* world = LiveWorld()) {
        def_.linearVelocity = world->LinearVelocity(body_);
        def_.angularVelocity = world->AngularVelocity(body_);
        PhysicsSystem::Current()->DestroyBody(body_);
    }
    // Cleared even when no live world was found, since the id is of no use by then.
    body_ = {};
}

// Only joins the system's list; no body is made in this call.
void Rigidbody::OnEnable() {
    if (auto* system = PhysicsSystem::Current())
        system->Add(*this);
    else
        Log::Warning("Rigidbody on '{}' stays inert: no physics system is running", GetGameObject().Name());
}

void Rigidbody::OnDisable() {
    // Also when its body could not be made: it is on the system's list all the same.
    if (auto* system = PhysicsSystem::Current()) system->Remove(*this);
}

// May run after OnDisable has already done its work, so Remove must accept a component that is off
// the list.
Rigidbody::~Rigidbody() { OnDisable(); }

BodyId Rigidbody::PhysicsId() const { return LiveWorld() ? body_ : BodyId{}; }

glm::vec3 Rigidbody::Velocity() const {
    auto* w = LiveWorld();
    return w ? w->LinearVelocity(body_) : def_.linearVelocity;
}

// Without a body the value is kept for the next CreateBody, so one that is not finite is ignored
// here lest it enter the world later.
void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (auto* w = LiveWorld())
        w->SetLinearVelocity(body_, velocity);
    else if (IsFinite(velocity))
        def_.linearVelocity = velocity;
}

glm::vec3 Rigidbody::AngularVelocity() const {
    auto* w = LiveWorld();
    return w ? w->AngularVelocity(body_) : def_.angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    if (auto* w = LiveWorld())
        w->SetAngularVelocity(body_, velocity);
    else if (IsFinite(velocity))
        def_.angularVelocity = velocity;
}

// Gives zero without a body, even if def_ holds a velocity for later.
glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    auto* w = LiveWorld();
    return w ? w->PointVelocity(body_, worldPoint) : glm::vec3(0.0f);
}

glm::vec3 Rigidbody::Position() const {
    auto* w = LiveWorld();
    return w ? w->GetPose(body_).position : GetTransform().Position();
}

glm::quat Rigidbody::Rotation() const {
    auto* w = LiveWorld();
    return w ? w->GetPose(body_).rotation : GetTransform().Rotation();
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    if (!IsFinite(position)) {
        Log::Warning("Rigidbody on '{}': a position that is not finite was ignored", GetGameObject().Name());
        return;
    }
    GetTransform().SetPosition(position);
    if (auto* w = LiveWorld()) {
        // The rotation comes from the body, not the transform, because the transform may be
        // showing an interpolated pose.
        w->SetPose(body_, Pose(position, w->GetPose(body_).rotation));
        // Read after SetPosition has changed the transform; an earlier version number would make
        // this write look like a move by the game.
        writtenVersion_ = GetTransform().Version();
    }
}

// Unlike a position, a rotation is not refused: it goes through SafeRotation, and transform and
// body receive the same result.
void Rigidbody::SetRotation(const glm::quat& rotation) {
    glm::quat r = SafeRotation(rotation);
    GetTransform().SetRotation(r);
    if (auto* w = LiveWorld()) {
        w->SetPose(body_, Pose(w->GetPose(body_).position, r));
        writtenVersion_ = GetTransform().Version();
    }
}

// With a live kinematic body the transform is left alone here, as the move happens in the step. In
// the other cases this is a plain SetPosition.
void Rigidbody::MovePosition(const glm::vec3& position) {
    auto* w = LiveWorld();
    if (!w || !IsKinematic()) return SetPosition(position);
    if (IsFinite(position)) w->MoveKinematic(body_, Pose(position, w->GetPose(body_).rotation));
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    auto* w = LiveWorld();
    if (!w || !IsKinematic()) return SetRotation(rotation);
    w->MoveKinematic(body_, Pose(w->GetPose(body_).position, SafeRotation(rotation)));
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (RequireBody("a force")) LiveWorld()->AddForce(body_, force, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (RequireBody("a force")) LiveWorld()->AddForceAtPosition(body_, force, worldPoint, mode);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused too; infinity passes that test and is
    // caught by the second one.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("Rigidbody on '{}': mass {} refused (it must be above zero)", GetGameObject().Name(),
                     mass);
        return;
    }
    def_.mass = mass;
    if (auto* w = LiveWorld()) w->SetMass(body_, mass);
}

void Rigidbody::SetKinematic(bool kinematic) {
    def_.type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    if (auto* w = LiveWorld()) w->SetType(body_, def_.type);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    def_.useGravity = useGravity;
    if (auto* w = LiveWorld()) w->SetUseGravity(body_, useGravity);
}

void Rigidbody::SetDrag(float linear, float angular) {
    def_.linearDamping = linear;
    def_.angularDamping = angular;
    if (auto* w = LiveWorld()) w->SetDamping(body_, linear, angular);
}

// The three locks are replaced as a set. To change a single axis, start from FreezeRotation() and
// alter that one.
void Rigidbody::SetFreezeRotation(AxisLocks locks) {
    def_.lockRotation = locks;
    if (auto* w = LiveWorld()) w->SetRotationLocks(body_, locks);
}

void Rigidbody::SetFreezePosition(AxisLocks locks) {
    def_.lockPosition = locks;
    if (auto* w = LiveWorld()) w->SetPositionLocks(body_, locks);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    // NaN fails this comparison and is refused along with negative values; zero is accepted.
    if (!(radiansPerSecond >= 0.0f)) return;
    def_.maxAngularVelocity = radiansPerSecond;
    if (auto* w = LiveWorld()) w->SetMaxAngularVelocity(body_, radiansPerSecond);
}

bool Rigidbody::IsSleeping() const {
    auto* w = LiveWorld();
    return w && w->IsSleeping(body_);
}

void Rigidbody::WakeUp() {
    if (auto* w = LiveWorld()) w->WakeUp(body_);
}

// Each field starts from its current value, so an absent one changes nothing. Mass goes through
// SetMass for its check; the others are stored in the component only and reach the world with the
// next CreateBody.
void Rigidbody::Load(const nlohmann::json& fields, LoadContext&) {
    float mass = def_.mass;
    ReadField(fields, "mass", mass);
    SetMass(mass);
    ReadField(fields, "drag", def_.linearDamping);
    ReadField(fields, "angularDrag", def_.angularDamping);
    ReadField(fields, "useGravity", def_.useGravity);
    bool kinematic = IsKinematic();
    ReadField(fields, "isKinematic", kinematic);
    def_.type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    ReadField(fields, "interpolate", interpolate_);
    ReadField(fields, "maxAngularVelocity", def_.maxAngularVelocity);
    def_.lockRotation = ReadLocks(fields, "freezeRotation", def_.lockRotation);
    def_.lockPosition = ReadLocks(fields, "freezePosition", def_.lockPosition);
}

}  // namespace engine::physics
