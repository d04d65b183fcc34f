#pragma once
// A virtual camera: a pose the real camera can take. While active it computes its pose every
// frame (in the Cameras stage, before the brain reads it): its position follows a target at an
// offset, its rotation looks at another, each with its own damping; without a target the rig's
// own transform is the pose. The live rig is the active one of highest priority, the last
// activated of equal ones. RigNoise on the same object shakes the pose.
#include <cstdint>
#include <vector>

#include "engine/camera/camera_pose.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine::camera {

class CameraRig final : public Component {
  public:
    ~CameraRig() override;

    int priority = 10;
    float fieldOfView = 60.0f;
    // World-space offset from the follow target to the camera.
    glm::vec3 followOffset{0.0f, 2.0f, -5.0f};
    // World-space offset from the look-at target to the point looked at: a target at someone's
    // feet can still be framed at their chest.
    glm::vec3 lookAtOffset{0.0f, 0.0f, 0.0f};
    // Seconds to close most of the gap to the wanted position or rotation; 0 is rigid.
    float followDamping = 0.0f;
    float lookAtDamping = 0.0f;

    Transform* Follow() const { return follow_.Get(); }
    Transform* LookAt() const { return lookAt_.Get(); }
    void SetFollow(Transform* target) { follow_ = target; }
    void SetLookAt(Transform* target) { lookAt_ = target; }

    // The pose computed in the last Cameras stage (noise included).
    const CameraPose& State() const { return state_; }
    // Grows with every activation; the later of two equal-priority rigs wins.
    uint64_t ActivationOrder() const { return activation_; }
    // Moves the rig along for one frame of dt seconds: called by the camera system.
    void UpdateState(double dt);

    // Enabled rigs on active objects, in activation order.
    static std::vector<CameraRig*> ActiveRigs();
    // The rig a brain shows among these: highest priority, then latest activation.
    static CameraRig* PickLive(const std::vector<CameraRig*>& rigs);

    // Beside the field table: "follow" and "lookAt" as object paths of the same file.
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    CameraPose state_;
    glm::quat aim_{1.0f, 0.0f, 0.0f, 0.0f};  // the look-at rotation before noise
    uint64_t activation_ = 0;
    bool fresh_ = true;  // the first update after activation snaps, with no damping
};

}  // namespace engine::camera
