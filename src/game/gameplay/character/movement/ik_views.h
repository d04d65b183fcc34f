#pragma once
// The inverse-kinematics views over the humanoid pass: a look target for the head and spine, a
// target for a hand or a foot, and the view that runs them in order (look, left hand, right
// hand). Each view only acts while it has a target. Fields (JSON): LookIKAnimancer "target"
// (object path), "weight" (1), "bodyWeight" (0.3), "headWeight" (0.6), "eyesWeight" (1),
// "clampWeight" (0.5); TargetIKAnimancer "target", "type" ("LeftHand", "RightHand", "LeftFoot",
// "RightFoot"), "positionWeight" (1), "rotationWeight" (0); IKAnimancer "look", "leftHand",
// "rightHand" (object paths of the objects carrying those views).
#include "engine/anim/humanoid_ik.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace rumpus::gameplay::character {

// A view that acts on the pass only while it has a target.
class TargetedIKView : public engine::Component {
  public:
    void SetTarget(engine::Transform* target) { target_ = target; }
    engine::Transform* Target() const { return target_.Get(); }
    virtual void Apply(engine::anim::HumanoidIK& ik) const = 0;

  protected:
    void LoadTarget(const nlohmann::json& fields, engine::LoadContext& ctx);

  private:
    engine::Ref<engine::Transform> target_;
};

class LookIKAnimancer : public TargetedIKView {
  public:
    float weight = 1.0f, bodyWeight = 0.3f, headWeight = 0.6f, eyesWeight = 1.0f, clampWeight = 0.5f;
    void Apply(engine::anim::HumanoidIK& ik) const override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

class TargetIKAnimancer : public TargetedIKView {
  public:
    engine::anim::IKGoal type = engine::anim::IKGoal::RightHand;
    float positionWeight = 1.0f, rotationWeight = 0.0f;
    void Apply(engine::anim::HumanoidIK& ik) const override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

class IKAnimancer : public engine::Component {
  public:
    void SetLookTarget(engine::Transform* t);
    void ResetLook() { SetLookTarget(nullptr); }
    void SetLeftHand(engine::Transform* t);
    void SetRightHand(engine::Transform* t);
    void ResetLeftHand() { SetLeftHand(nullptr); }
    void ResetRightHand() { SetRightHand(nullptr); }
    // One pass: the look view, then the left hand's, then the right hand's.
    void Apply(engine::anim::HumanoidIK& ik) const;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Start() override;

  private:
    engine::Ref<LookIKAnimancer> look_;
    engine::Ref<TargetIKAnimancer> leftHand_, rightHand_;
};

}  // namespace rumpus::gameplay::character

template <>
struct engine::EnumNames<engine::anim::IKGoal> {
    using G = engine::anim::IKGoal;
    static constexpr std::pair<G, std::string_view> members[] = {{G::LeftFoot, "LeftFoot"},
                                                                 {G::RightFoot, "RightFoot"},
                                                                 {G::LeftHand, "LeftHand"},
                                                                 {G::RightHand, "RightHand"}};
};
