#pragma once
// Joint components, for ragdolls: placed on a bone with a Rigidbody, joined to the Rigidbody of
// "connectedBody" (a path in the same file; absent: the world). Anchor and axes are in the
// object's own space; angles in degrees. The joint is made at the first physics sync where both
// bodies exist, and again whenever one of them was rebuilt.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/joint.h"
#include "engine/physics/system_list.h"

namespace engine::physics {

class PhysicsSystem;
class PhysicsWorld;

class PhysicsJoint : public Component {
  public:
    void SetConnectedBody(GameObject* object);
    void SetAnchor(const glm::vec3& anchor) { anchor_ = anchor; }
    // The joint in the world, or null while it waits for its bodies.
    JointId PhysicsId() const;

    // "connectedBody" (path), "anchor" ([0,0,0]).
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;
    ~PhysicsJoint() override;

  protected:
    PhysicsJoint() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Makes the joint between the two bodies; anchor and axis already in world space.
    virtual JointId Create(PhysicsWorld& world, BodyId self, BodyId connected, const glm::vec3& anchor) = 0;

    glm::vec3 anchor_{0.0f};

  private:
    friend class PhysicsSystem;
    void Sync(PhysicsSystem& system);
    void DestroyJoint();

    Ref<GameObject> connected_;
    bool hasConnected_ = false;
    JointId joint_;
    BodyId self_, other_;
    uint64_t systemSerial_ = 0;
    ListPlace systemPlace_;
};

// "axis" ([0,0,1]), "useLimits" (false), "min", "max" (degrees).
class HingeJoint final : public PhysicsJoint {
  public:
    void SetAxis(const glm::vec3& axis) { axis_ = axis; }
    void SetLimits(float minDegrees, float maxDegrees);
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    JointId Create(PhysicsWorld& world, BodyId self, BodyId connected, const glm::vec3& anchor) override;

  private:
    glm::vec3 axis_{0.0f, 0.0f, 1.0f};
    bool useLimits_ = false;
    float min_ = 0.0f, max_ = 0.0f;
};

// "twistAxis" ([1,0,0]), "swing1", "swing2", "twist" (degrees, 45 each).
class ConeTwistJoint final : public PhysicsJoint {
  public:
    void SetTwistAxis(const glm::vec3& axis) { twistAxis_ = axis; }
    void SetSpans(float swing1Degrees, float swing2Degrees, float twistDegrees);
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    JointId Create(PhysicsWorld& world, BodyId self, BodyId connected, const glm::vec3& anchor) override;

  private:
    glm::vec3 twistAxis_{1.0f, 0.0f, 0.0f};
    float swing1_ = 45.0f, swing2_ = 45.0f, twist_ = 45.0f;
};

}  // namespace engine::physics
