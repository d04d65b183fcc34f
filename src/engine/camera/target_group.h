#pragma once
// A point several targets share: the weighted mean of its members' positions, moved onto this
// object's transform at the start of the Cameras stage, so a rig can look at it. Members are held
// by handle; destroyed members and weights of 0 or less drop out of the mean, and with nobody left
// the point stays where it was.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine::camera {

class TargetGroup final : public Component {
  public:
    struct Member {
        Ref<Transform> target;
        float weight = 1.0f;
    };
    ~TargetGroup() override;

    // Adds a member, or sets the weight of one already there.
    void SetMember(Transform& target, float weight);
    void RemoveMember(const Transform& target);
    // The weight of a member; 0 for a transform that is not one.
    float WeightOf(const Transform& target) const;
    const std::vector<Member>& Members() const { return members_; }

    // Moves the transform to the mean; false (and unmoved) when no member counts.
    bool UpdatePosition();

    static std::vector<TargetGroup*> ActiveGroups();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<Member> members_;
};

}  // namespace engine::camera
