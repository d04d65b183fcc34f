/*
 * Sets animated feet on the ground. On each IK pass a ray is cast along each foot's own up axis,
 * and the foot's goal is moved to the hit and tilted to the surface. Animator curves give the
 * strength per foot, so the playing clips decide when a foot is planted.
 */
#include "game/gameplay/character/movement/foot_ik.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/physics/components/physics_queries.h"
#include "engine/physics/physics_system.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::character {

// The shortest turn taking from onto to; lengths don't matter. From +y to +x the cross product is
// -z and the cosine 0, giving a quarter turn about -z.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (!(lengths > 1e-6f)) return glm::quat(1, 0, 0, 0);
    const glm::vec3 axis = glm::cross(from, to);
    const float axisLength = glm::length(axis);
    const float cosine = glm::dot(from, to) / lengths;
    // Parallel vectors leave no axis to divide by. The bound is scaled by the lengths, so it tests
    // the sine of the angle.
    if (axisLength <= 1e-6f * lengths) {
        if (cosine > 0.0f) return glm::quat(1, 0, 0, 0);
        // Opposite: half a turn about any axis across from.
        glm::vec3 across =
            std::abs(from.x) < 0.9f * glm::length(from) ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(glm::cross(from, across)));
    }
    // Rounding can push the cosine just past 1, where acos gives NaN.
    return glm::angleAxis(std::acos(std::clamp(cosine, -1.0f, 1.0f)), axis / axisLength);
}

void FootIKAnimancer::Load(const nlohmann::json& fields, engine::LoadContext&) {
    engine::ReadField(fields, "raycastOriginY", raycastOriginY);
    engine::ReadField(fields, "raycastEndY", raycastEndY);
    engine::ReadField(fields, "leftFoot", leftFoot);
    engine::ReadField(fields, "rightFoot", rightFoot);
    if (auto it = fields.find("mask"); it != fields.end() && it->is_array()) {
        // A list in the fields replaces the default layers instead of adding to them.
        mask = 0;
        for (const auto& name : *it) mask |= engine::physics::Layers::GetMask({name.get<std::string>()});
    }
}

void FootIKAnimancer::Inject(ioc::Resolver& r) {
    if (r.IsBound<engine::physics::PhysicsSystem>()) physics_ = r.Get<engine::physics::PhysicsSystem>();
}

void FootIKAnimancer::ViewStarted() {
    auto* ik = GetComponent<engine::anim::HumanoidIK>();
    auto* animator = GetComponent<engine::anim::Animator>();
    if (!ik || !animator) return;
    engine::Ref<engine::anim::Animator> animatorRef(animator);
    // The listener may be called after this component or the animator is gone, so it holds Refs
    // and checks them on each pass.
    engine::Ref<FootIKAnimancer> self(this);
    ik->AddListener([self, animatorRef](engine::anim::HumanoidIK& pass) {
        auto* me = self.Get();
        auto* anim = animatorRef.Get();
        // Without a physics world (a scene shown for a look) there is no ground to find.
        if (!me || !anim || !me->Enabled() || !me->physics_) return;
        me->PlaceFoot(pass, engine::anim::IKGoal::LeftFoot, anim->GetCurve("LeftFootIK"), 0.0f);
        me->PlaceFoot(pass, engine::anim::IKGoal::RightFoot, anim->GetCurve("RightFootIK"), 0.0f);
    });
}

void FootIKAnimancer::PlaceFoot(engine::anim::HumanoidIK& ik, engine::anim::IKGoal goal, float weight,
                                float bottomHeight) {
    // Set before the early return, so a weight of 0 also releases a foot planted on an earlier
    // pass.
    ik.SetGoalPositionWeight(goal, weight);
    ik.SetGoalRotationWeight(goal, weight);
    if (weight == 0.0f) return;
    const glm::quat rotation = ik.GoalRotation(goal);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 origin = ik.GoalPosition(goal) + up * raycastOriginY;
    // With an origin of 0.5 and an end of -0.1 the ray is 0.6 long and stops 0.1 below the goal.
    const float length = raycastOriginY - raycastEndY;
    if (auto hit = engine::physics::Raycast(origin, -up, length, mask)) {
        ik.SetGoalPosition(goal, hit->point + up * bottomHeight);
        // The tilt is multiplied on the left, so it acts in world space and keeps the foot's
        // animated heading.
        ik.SetGoalRotation(goal, FromToRotation(up, hit->normal) * rotation);
    } else {
        // On a miss the foot goes to the ray's far end, plus bottomHeight, and keeps its animated
        // rotation.
        ik.SetGoalPosition(goal, origin + up * (bottomHeight - length));
    }
}

}  // namespace rumpus::gameplay::character
