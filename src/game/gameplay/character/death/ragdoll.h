#pragma once
// A body that is animated until a killing push throws it as a ragdoll. Sits beside the body's
// animator; the root body is the Rigidbody on its object or above, each bone has a Rigidbody and
// a collider. Animated, the bone bodies are kinematic and follow the bones the animator poses;
// ragdolled, the animator is off and the bodies, now physical, drive the bones.
// Fields (JSON): "pushCoef" (2), "ragdollBones" (see RagdollBones).
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/components/collider_component.h"
#include "engine/physics/components/rigidbody.h"
#include "game/gameplay/character/death/ragdoll_bones.h"

namespace rumpus::gameplay::character {

class Ragdoll : public engine::Component {
  public:
    float pushCoef = 2.0f;
    RagdollBones ragdollBones;

    // Throws the ragdoll: never downwards (the vertical part is clamped to [0, 1]), harder for a
    // lighter root body. The pelvis takes the push at the point of its collider nearest to `point`.
    void Push(const glm::vec3& point, const glm::vec3& direction, float pushForce);
    // true: animated; false: ragdoll.
    void Toggle(bool isEnabled);

    engine::physics::Rigidbody* RootBody() const { return root_.Get(); }
    engine::physics::Rigidbody* BoneBody(size_t index) const;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override;

  private:
    void FindParts();
    // A root body whose own collider was taken away (the dead enemy's capsule) would fall
    // through the floor for ever, dragging the object's position with it: it holds its place.
    void HoldRootWithoutCollider();

    bool found_ = false;
    engine::Ref<engine::anim::Animator> animator_;
    engine::Ref<engine::physics::Rigidbody> root_;
    std::vector<engine::Ref<engine::physics::Rigidbody>> bodies_;
    std::vector<engine::Ref<engine::physics::Collider>> colliders_;
};

}  // namespace rumpus::gameplay::character
