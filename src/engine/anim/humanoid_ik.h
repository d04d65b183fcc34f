#pragma once
// Inverse kinematics on a humanoid's animated pose, run by its animator after the layers and
// before the bones are written. Every pass starts from the animated pose: goals sit where the
// animation put the hands and feet, and all weights are 0 until a listener sets them.
//
// Listeners (the game's IK views) set goals and weights in OnIK; then the look-at turns the
// spine and head (and eyes when the skeleton has them) toward the look position, and each limb
// with a position weight bends in the plane its animation gives to reach its goal. An
// unreachable goal leaves the limb straight toward it.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"

namespace engine::anim {

enum class IKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

class HumanoidIK final : public Component, public IKPass {
  public:
    struct Limb {
        std::string upper, lower, end;
    };
    // Bone names; the defaults are the generated humanoid's.
    Limb limbs[4] = {{"UpperLeg.L", "LowerLeg.L", "Foot.L"},
                     {"UpperLeg.R", "LowerLeg.R", "Foot.R"},
                     {"UpperArm.L", "LowerArm.L", "Hand.L"},
                     {"UpperArm.R", "LowerArm.R", "Hand.R"}};
    std::string spine = "Spine", head = "Head";
    std::vector<std::string> eyes = {"Eye.L", "Eye.R"};

    // Called at the start of every pass, in adding order, for the listener to set goals and weights.
    void AddListener(std::function<void(HumanoidIK&)> listener) { listeners_.push_back(std::move(listener)); }

    void SetGoalPositionWeight(IKGoal goal, float weight);
    void SetGoalRotationWeight(IKGoal goal, float weight);
    void SetGoalPosition(IKGoal goal, const glm::vec3& world);
    void SetGoalRotation(IKGoal goal, const glm::quat& world);
    glm::vec3 GoalPosition(IKGoal goal) const { return goals_[static_cast<int>(goal)].position; }
    glm::quat GoalRotation(IKGoal goal) const { return goals_[static_cast<int>(goal)].rotation; }
    float GoalPositionWeight(IKGoal goal) const { return goals_[static_cast<int>(goal)].positionWeight; }

    // Weights 0..1; clamp 0 lets the head turn all the way, 1 not at all.
    void SetLookAtWeight(float weight, float body = 0.3f, float head = 0.6f, float eyes = 1.0f,
                         float clamp = 0.5f);
    void SetLookAtPosition(const glm::vec3& world) { lookPosition_ = world; }

    void OnAnimatorIK(Animator& animator) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Goal {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        float positionWeight = 0.0f, rotationWeight = 0.0f;
    };
    void SolveLimb(Animator& animator, const Limb& limb, const Goal& goal);
    void TurnToward(Animator& animator, int bone, const glm::vec3& target, float weight, float maxDegrees);

    Goal goals_[4];
    float look_[5] = {0, 0.3f, 0.6f, 1.0f, 0.5f};
    glm::vec3 lookPosition_{0.0f};
    std::vector<std::function<void(HumanoidIK&)>> listeners_;
    Ref<Animator> animator_;
};

}  // namespace engine::anim
