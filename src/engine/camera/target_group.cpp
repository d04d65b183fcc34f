/*
 * Keeps a weighted list of targets and moves its own transform to their mean. Enabling and
 * disabling maintain the active set from which the camera stage takes the groups to update.
 */
#include "engine/camera/target_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math_util.h"
#include "engine/render/active_set.h"

namespace engine::camera {

TargetGroup::~TargetGroup() { render::ActiveSet<TargetGroup>::Of().Remove(this); }
void TargetGroup::OnEnable() { render::ActiveSet<TargetGroup>::Of().Add(this); }
void TargetGroup::OnDisable() { render::ActiveSet<TargetGroup>::Of().Remove(this); }
std::vector<TargetGroup*> TargetGroup::ActiveGroups() { return render::ActiveSet<TargetGroup>::Of().Items(); }

void TargetGroup::SetMember(Transform& target, float weight) {
    for (auto& m : members_) {
        // Matching by address keeps one entry per target, so a repeated call replaces the weight.
        if (m.target.Get() == &target) {
            m.weight = weight;
            return;
        }
    }
    members_.push_back({&target, weight});
}

void TargetGroup::RemoveMember(const Transform& target) {
    std::erase_if(members_, [&](const Member& m) { return m.target.Get() == &target; });
}

float TargetGroup::WeightOf(const Transform& target) const {
    for (const auto& m : members_)
        if (m.target.Get() == &target) return m.weight;
    return 0.0f;
}

bool TargetGroup::UpdatePosition() {
    // Destroyed targets go first, because the loop below dereferences every handle.
    std::erase_if(members_, [](const Member& m) { return !m.target.IsAlive(); });
    glm::vec3 sum(0.0f);
    float total = 0.0f;
    for (const auto& m : members_) {
        // Written so that NaN weights are skipped too; one would spoil the whole sum.
        if (!(m.weight > 0.0f) || !std::isfinite(m.weight)) continue;
        glm::vec3 p = m.target->Position();
        if (!IsFinite(p)) continue;
        sum += p * m.weight;
        total += m.weight;
    }
    if (!(total > 0.0f)) return false;
    // Weights 1 at x = 0 and 3 at x = 4 give 12 / 4 = 3.
    GetTransform().SetPosition(sum / total);
    return true;
}

}  // namespace engine::camera
