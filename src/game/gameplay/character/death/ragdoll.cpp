/*
 * Switches a body between animation and physics. FindParts caches the animator, the root body and
 * a body and collider for each bone; Toggle flips them together, and Push toggles to ragdoll
 * before it throws the pelvis. Both caches follow the order of the bone list, so index 0 is the
 * pelvis in each.
 */
#include "game/gameplay/character/death/ragdoll.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/math_util.h"
#include "engine/log/log.h"

namespace rumpus::gameplay::character {

using engine::physics::Collider;
using engine::physics::Rigidbody;

void Ragdoll::Start() {
    FindParts();
    Toggle(true);
}

void Ragdoll::FindParts() {
    found_ = true;
    animator_ = GetComponent<engine::anim::Animator>();
    if (!animator_) animator_ = GetComponentInChildren<engine::anim::Animator>(true);
    root_ = GetComponentInParent<Rigidbody>();
    bodies_.clear();
    colliders_.clear();
    for (const auto& bone : ragdollBones.Bones()) {
        // A bone that is unset or lacks a part still adds an empty reference; skipping it would
        // shift the indexes of the bones after it.
        engine::GameObject* object = bone ? &bone->GetGameObject() : nullptr;
        bodies_.emplace_back(object ? object->GetComponent<Rigidbody>() : nullptr);
        colliders_.emplace_back(object ? object->GetComponent<Collider>() : nullptr);
    }
}

Rigidbody* Ragdoll::BoneBody(size_t index) const {
    return index < bodies_.size() ? bodies_[index].Get() : nullptr;
}

void Ragdoll::Toggle(bool isEnabled) {
    // Toggle and Push can be called before Start, so the parts are looked up on demand.
    if (!found_) FindParts();
    for (const auto& ref : bodies_) {
        if (Rigidbody* body = ref.Get()) {
            body->SetKinematic(isEnabled);
            // Cleared whichever way the switch goes, so no motion left from the former state adds
            // to a throw.
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
    for (const auto& ref : colliders_)
        if (Collider* collider = ref.Get()) collider->SetEnabled(!isEnabled);
    if (Rigidbody* root = root_.Get()) {
        root->SetVelocity(glm::vec3(0.0f));
        root->SetAngularVelocity(glm::vec3(0.0f));
        if (!isEnabled) HoldRootWithoutCollider();
    }
    if (auto* animator = animator_.Get()) animator->SetEnabled(isEnabled);
}

// The caller has checked that root_ is set. One active, solid collider attached to the root itself
// is enough to leave it physical; a bone's collider belongs to the bone's own body and does not
// count.
void Ragdoll::HoldRootWithoutCollider() {
    Rigidbody* root = root_.Get();
    if (root->IsKinematic()) return;
    for (Collider* collider : root->GetGameObject().GetComponentsInChildren<Collider>())
        if (collider->IsActiveAndEnabled() && !collider->IsTrigger() && collider->AttachedRigidbody() == root)
            return;
    root->SetKinematic(true);
}

void Ragdoll::Push(const glm::vec3& point, const glm::vec3& direction, float pushForce) {
    // Has to precede the push: Toggle zeroes the velocities, and a kinematic pelvis would not
    // respond. The early returns below therefore still leave a limp body, only without a throw.
    Toggle(false);
    const std::string& name = GetGameObject().Name();
    Rigidbody* root = root_.Get();
    if (!root) {
        engine::Log::Warning("Ragdoll on '{}' has no root body: the hit gives no push", name);
        return;
    }
    Rigidbody* pelvis = BoneBody(0);
    if (!pelvis) {
        engine::Log::Warning("Ragdoll on '{}' has no pelvis body: the hit gives no push", name);
        return;
    }
    // A hit straight down has nothing left once clamped: no push rather than a NaN one.
    const glm::vec3 d =
        engine::SafeNormalize(glm::vec3(direction.x, std::clamp(direction.y, 0.0f, 1.0f), direction.z));
    // A force of 300 on a root of mass 60 with a pushCoef of 2 gives 300 / 60 * 2 = 10. A root
    // mass of zero gives no finite result, which the next check turns away.
    const float f = pushForce / root->Mass() * pushCoef;
    if (d == glm::vec3(0.0f) || !std::isfinite(f) || f == 0.0f) return;
    // A lightning hit carries no point (the world origin): taken as it is, a point metres away
    // would spin the body wildly. The pelvis is pushed where it is nearest the given point.
    glm::vec3 at = pelvis->Position();
    // Index 0 exists here: the pelvis body came from the same index of bodies_, and both lists
    // have equal length.
    if (Collider* collider = colliders_[0].Get(); collider && engine::IsFinite(point))
        at = collider->ClosestPoint(point);
    pelvis->AddForceAtPosition(d * f, at, engine::physics::ForceMode::VelocityChange);
}

void Ragdoll::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    engine::ReadField(fields, "pushCoef", pushCoef);
    if (auto it = fields.find("ragdollBones"); it != fields.end() && it->is_object())
        ragdollBones.Load(*it, ctx);
}

}  // namespace rumpus::gameplay::character
