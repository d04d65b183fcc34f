/*
 * Adjusts the evaluated pose so that the spine, head and eyes look at a point and the limbs reach
 * their goals. While enabled, the component is registered with its animator, which calls
 * OnAnimatorIK. That resets the goals, lets the listeners set them, applies the look and then
 * solves the limbs. Everything is read and written through PoseWorld and SetPoseWorldRotation, so
 * each step sees the bones as the previous step left them.
 */
#include "engine/anim/humanoid_ik.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"

namespace engine::anim {
namespace {

glm::vec3 PositionOf(const glm::mat4& m) { return glm::vec3(m[3]); }

glm::quat RotationOf(const glm::mat4& m) {
    return glm::quat_cast(glm::mat3(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
                                    glm::normalize(glm::vec3(m[2]))));
}

// The shortest rotation turning direction a onto b (both non-zero).
glm::quat Between(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 u = glm::normalize(a), v = glm::normalize(b);
    float d = glm::clamp(glm::dot(u, v), -1.0f, 1.0f);
    // Nearly parallel directions give a cross product too short to normalise.
    if (d > 0.999999f) return glm::quat(1, 0, 0, 0);
    if (d < -0.999999f) {
        glm::vec3 axis = glm::cross(u, glm::vec3(1, 0, 0));
        // For opposite directions any perpendicular axis serves; the second try covers u lying
        // along x.
        if (glm::length(axis) < 1e-4f) axis = glm::cross(u, glm::vec3(0, 1, 0));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(u, v)));
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void HumanoidIK::OnEnable() {
    if (!animator_) animator_ = GetComponent<Animator>();
    if (auto* a = animator_.Get()) a->AddIKPass(this);
}

void HumanoidIK::OnDisable() {
    if (auto* a = animator_.Get()) a->RemoveIKPass(this);
}

void HumanoidIK::SetGoalPositionWeight(IKGoal goal, float weight) {
    goals_[static_cast<int>(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void HumanoidIK::SetGoalRotationWeight(IKGoal goal, float weight) {
    goals_[static_cast<int>(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}
void HumanoidIK::SetGoalPosition(IKGoal goal, const glm::vec3& world) {
    // A position that is not finite is ignored and the earlier goal stays.
    if (Finite(world)) goals_[static_cast<int>(goal)].position = world;
}
void HumanoidIK::SetGoalRotation(IKGoal goal, const glm::quat& world) {
    // A quaternion near zero length cannot be normalised, so it is ignored.
    if (glm::length(world) > 1e-6f) goals_[static_cast<int>(goal)].rotation = glm::normalize(world);
}

void HumanoidIK::SetLookAtWeight(float weight, float body, float headWeight, float eyesWeight, float clamp) {
    float values[5] = {weight, body, headWeight, eyesWeight, clamp};
    for (int i = 0; i < 5; ++i) look_[i] = std::clamp(values[i], 0.0f, 1.0f);
}

void HumanoidIK::OnAnimatorIK(Animator& animator) {
    // Start from the animated pose with nothing applied.
    for (int g = 0; g < 4; ++g) {
        Goal& goal = goals_[g];
        int end = animator.BoneIndex(limbs[g].end);
        // Goals are read before the look turns anything, so a hand given only a position weight is
        // held where the animation had it while the spine turns.
        goal = Goal{};
        if (end >= 0) {
            glm::mat4 m = animator.PoseWorld(end);
            goal.position = PositionOf(m);
            goal.rotation = RotationOf(m);
        }
    }
    // Only the overall look weight is cleared; the other look settings and the look position last
    // from pass to pass.
    look_[0] = 0.0f;
    // Iterating over a copy lets a listener add another one during the call; the new one first
    // runs in the next pass.
    auto listeners = listeners_;
    for (auto& listener : listeners) listener(*this);

    if (look_[0] > 0.0f) {
        // The clamp limits how far from the animated facing the look may turn.
        float maxDegrees = 180.0f * (1.0f - look_[4]);
        TurnToward(animator, animator.BoneIndex(spine), lookPosition_, look_[0] * look_[1], maxDegrees);
        TurnToward(animator, animator.BoneIndex(head), lookPosition_, look_[0] * look_[2], maxDegrees);
        for (const auto& eye : eyes)
            TurnToward(animator, animator.BoneIndex(eye), lookPosition_, look_[0] * look_[3], maxDegrees);
    }
    for (int g = 0; g < 4; ++g)
        if (goals_[g].positionWeight > 0.0f || goals_[g].rotationWeight > 0.0f)
            SolveLimb(animator, limbs[g], goals_[g]);
}

void HumanoidIK::TurnToward(Animator& animator, int bone, const glm::vec3& target, float weight,
                            float maxDegrees) {
    if (bone < 0 || weight <= 0.0f) return;
    glm::mat4 m = animator.PoseWorld(bone);
    glm::vec3 toTarget = target - PositionOf(m);
    if (glm::length(toTarget) < 1e-5f) return;
    glm::quat world = RotationOf(m);
    // The bone's local +Z is taken as its facing.
    glm::quat turn = Between(world * glm::vec3(0, 0, 1), toTarget);
    float angle = glm::degrees(glm::angle(turn));
    // The limit comes before the weight: a target 120 degrees off with a limit of 90 is cut to 90,
    // and a weight of 0.3 then turns the bone 27.
    if (angle > maxDegrees && angle > 0.0f)
        turn = glm::slerp(glm::quat(1, 0, 0, 0), turn, maxDegrees / angle);
    animator.SetPoseWorldRotation(bone, glm::slerp(glm::quat(1, 0, 0, 0), turn, weight) * world);
}

// Solves upper, lower and end as a triangle with fixed bone lengths. A limb with any of the three
// bones missing is left alone.
void HumanoidIK::SolveLimb(Animator& animator, const Limb& limb, const Goal& goal) {
    int upper = animator.BoneIndex(limb.upper), lower = animator.BoneIndex(limb.lower),
        end = animator.BoneIndex(limb.end);
    if (upper < 0 || lower < 0 || end < 0) return;
    glm::vec3 a = PositionOf(animator.PoseWorld(upper));
    glm::vec3 b = PositionOf(animator.PoseWorld(lower));
    glm::vec3 c = PositionOf(animator.PoseWorld(end));
    // A partial weight moves the target along the line from the animated end to the goal.
    glm::vec3 t = glm::mix(c, goal.position, goal.positionWeight);
    float l1 = glm::length(b - a), l2 = glm::length(c - b);
    glm::vec3 toTarget = t - a;
    float d = glm::length(toTarget);
    if (goal.positionWeight > 0.0f && l1 > 1e-5f && l2 > 1e-5f && d > 1e-5f) {
        glm::vec3 u = toTarget / d;
        // The bend plane is the animated one; a straight animated limb bends as its upper bone faces.
        glm::vec3 normal = glm::cross(b - a, c - b);
        if (glm::length(normal) < 1e-6f)
            normal = glm::cross(b - a, RotationOf(animator.PoseWorld(upper)) * glm::vec3(0, 0, 1));
        if (glm::length(normal) < 1e-6f) normal = glm::cross(u, glm::vec3(1, 0, 0));
        normal = glm::normalize(normal);
        glm::vec3 side = glm::cross(normal, u);
        if (glm::length(side) < 1e-6f) side = glm::cross(u, glm::vec3(0, 1, 0));
        side = glm::normalize(side);
        // Keeps the middle joint on the side where the animation already has it, so the limb does
        // not flip.
        if (glm::dot(side, b - a) < 0.0f) side = -side;
        // Keeps the triangle possible. The small margin also keeps reach above zero when both
        // bones are equally long, as the next line divides by it.
        float reach = std::clamp(d, std::abs(l1 - l2) + 1e-5f, l1 + l2);
        // Law of cosines for the angle at the upper joint: lengths 3 and 4 with reach 5 give a
        // cosine of 0.6 and a sine of 0.8, placing the joint 1.8 along u and 2.4 to the side. With
        // the target 8 away, reach is 7 and the cosine 1, a straight limb.
        float cosA = std::clamp((l1 * l1 + reach * reach - l2 * l2) / (2.0f * l1 * reach), -1.0f, 1.0f);
        float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
        glm::vec3 knee = a + l1 * (cosA * u + sinA * side);
        glm::quat upperWorld = RotationOf(animator.PoseWorld(upper));
        animator.SetPoseWorldRotation(upper, Between(b - a, knee - a) * upperWorld);
        // Turning the upper bone carried these along, so they must be read again before the lower
        // bone is aimed.
        glm::vec3 b2 = PositionOf(animator.PoseWorld(lower));
        glm::vec3 c2 = PositionOf(animator.PoseWorld(end));
        glm::quat lowerWorld = RotationOf(animator.PoseWorld(lower));
        if (glm::length(c2 - b2) > 1e-6f && glm::length(t - b2) > 1e-6f)
            animator.SetPoseWorldRotation(lower, Between(c2 - b2, t - b2) * lowerWorld);
    }
    // Done last because the turns above also rotate the end bone. It works without a position
    // weight too.
    if (goal.rotationWeight > 0.0f) {
        glm::quat endWorld = RotationOf(animator.PoseWorld(end));
        glm::quat to = glm::dot(endWorld, goal.rotation) < 0.0f ? -goal.rotation : goal.rotation;
        animator.SetPoseWorldRotation(end, glm::normalize(glm::slerp(endWorld, to, goal.rotationWeight)));
    }
}

}  // namespace engine::anim
