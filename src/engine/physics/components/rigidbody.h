#pragma once
// Rigidbody: makes its GameObject (and the colliders on it and below it) a moving body.
// Fields (JSON): "mass" (1), "drag" (0), "angularDrag" (0.05), "useGravity" (true),
// "isKinematic" (false), "interpolate" (false), "freezeRotation" and "freezePosition"
// ([x, y, z] booleans, or one boolean for all three), "maxAngularVelocity" (50 rad/s).
// The body exists while the component is enabled and active; before that the setters only
// remember their values, and pushes are dropped with a warning.
#include "engine/core/component.h"
#include "engine/physics/body.h"
#include "engine/physics/system_list.h"

namespace engine::physics {

class PhysicsSystem;
class PhysicsWorld;

class Rigidbody final : public Component {
  public:
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    // World pose of the body (the physics side; the transform may show an interpolated one).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Teleports body and transform.
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    // Kinematic: moves there during the next step, pushing what is in the way. Dynamic: teleports.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    float Mass() const { return def_.mass; }
    // A mass <= 0 or not finite is refused with a warning.
    void SetMass(float mass);
    bool IsKinematic() const { return def_.type == BodyType::Kinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return def_.useGravity; }
    void SetUseGravity(bool useGravity);
    void SetDrag(float linear, float angular);
    AxisLocks FreezeRotation() const { return def_.lockRotation; }
    void SetFreezeRotation(AxisLocks locks);
    void SetFreezePosition(AxisLocks locks);
    float MaxAngularVelocity() const { return def_.maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    bool Interpolate() const { return interpolate_; }
    void SetInterpolate(bool interpolate) { interpolate_ = interpolate; }
    bool IsSleeping() const;
    void WakeUp();

    // The world id while the body exists, else null.
    BodyId PhysicsId() const;

    void Load(const nlohmann::json& fields, LoadContext& ctx) override;
    ~Rigidbody() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsSystem;
    // The world while this body is in it (its system still running), else nullptr.
    PhysicsWorld* LiveWorld() const;
    void CreateBody(PhysicsSystem& system);
    void DestroyBody();
    bool RequireBody(const char* what) const;

    BodyDef def_;
    bool interpolate_ = false;
    BodyId body_;
    uint64_t systemSerial_ = 0;
    uint64_t writtenVersion_ = 0;  // transform version the physics side last wrote or read
    ListPlace systemPlace_;
    size_t depth_ = 0;  // in the hierarchy when it joined the system's lists
    bool movedByGame_ = false;
};

}  // namespace engine::physics
