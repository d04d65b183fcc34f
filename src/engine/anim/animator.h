#pragma once
// Plays clips on the bones below its object, in the frame's Animation stage (after LateUpdate),
// in game time unless unscaledTime is set.
//
// Layers stack: layer 0 is the base pose, each higher layer overrides the bones of its avatar mask
// (all bones without one) by its weight. A layer plays one state at a time and cross-fades from
// the states before it. Every bound bone is written once per frame; bones a playing clip does not
// animate take their rest pose. Clip events fire in play order (both ways), once per crossing,
// and the end event once per play; their callbacks run after the pose is written and may play,
// stop or destroy.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/avatar_mask.h"
#include "engine/anim/transition.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine::anim {

class Animator;
class AnimatorController;
class ControllerRuntime;

// A clip in a state; a blend state holds several, weighted by a parameter against thresholds.
struct Motion {
    std::shared_ptr<const AnimationClip> clip;
    float threshold = 0.0f;
    float weight = 1.0f;
};

// A step run after the layers' pose is blended and before the bones are written: it reads and
// edits the pose through the animator (the inverse-kinematics pass).
class IKPass {
  public:
    virtual ~IKPass() = default;
    virtual void OnAnimatorIK(Animator& animator) = 0;
};

// A handle to one play of a clip. It reads as gone once the state is dropped (faded out,
// replaced, stopped, or its animator destroyed): then IsValid is false and the getters give zeros.
class PlayedState {
  public:
    PlayedState() = default;
    bool IsValid() const { return Resolve() != nullptr; }
    explicit operator bool() const { return IsValid(); }

    double Time() const;  // seconds into the clip
    void SetTime(double seconds);
    // Time over length; 1 for a clip of length 0.
    double NormalizedTime() const;
    void SetNormalizedTime(double normalized);
    float Speed() const;
    void SetSpeed(float speed);  // 0 freezes the pose
    double Length() const;
    // Its share of the layer's pose in the cross-fade (0..1).
    float Weight() const;
    // Length over |speed|: infinite at speed 0.
    double Duration() const;
    const AnimationClip* Clip() const;
    // This play's own events: callbacks added here belong to this play only.
    EventSequence* Events() const;
    bool operator==(const PlayedState& o) const {
        return animator_ == o.animator_ && slot_ == o.slot_ && generation_ == o.generation_;
    }

  private:
    friend class Animator;
    struct StateData;
    StateData* Resolve() const;
    Ref<Animator> animator_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

class Animator final : public Component {
  public:
    Animator();
    ~Animator() override;

    bool unscaledTime = false;

    PlayedState Play(const Transition& transition, int layer = 0);
    // A bare clip: Continue, fade seconds.
    PlayedState Play(std::shared_ptr<const AnimationClip> clip, float fade = 0.25f, int layer = 0);
    // Drops every state of the layer at once; its bones keep the pose last written.
    void Stop(int layer);
    void StopAll();
    // The state played last on the layer, if it is still there.
    PlayedState CurrentState(int layer = 0) const;
    const AnimationClip* CurrentClip(int layer = 0) const;

    void SetLayerWeight(int layer, float weight);
    float LayerWeight(int layer) const;
    void SetLayerMask(int layer, std::shared_ptr<const AvatarMask> mask);
    int LayerCount() const;

    // The blended value of a clip curve this frame; 0 when no playing clip has it.
    float GetCurve(std::string_view name) const;

    // A layer-0 controller (parameters, states, conditioned transitions); null for none.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // The controller's current state name, or empty.
    std::string ControllerState() const;
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // Runs after the layers' pose, before the bones are written (the inverse-kinematics pass).
    void AddIKPass(IKPass* pass);
    void RemoveIKPass(IKPass* pass);

    // The transform of a bone below this object by name (bound on first use), or null.
    Transform* FindBone(std::string_view name);

    // Advances by dt seconds: time, fades, pose, IK, one write per bone, then the events.
    void Step(double dt);

    // "controller" is a content path or inline; "play" a transition; "layers"
    // [{"weight": 1, "mask": "Masks/UpperBody"}].
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  public:
    // For IK passes: the blended local pose of the bound bones, before it is written.
    struct Pose {
        std::vector<glm::vec3> position;
        std::vector<glm::quat> rotation;
        std::vector<glm::vec3> scale;
    };
    const Pose& CurrentPose() const { return pose_; }
    // The bone's index in the pose (bound on first use), or -1 when no bone has that name.
    int BoneIndex(std::string_view name) { return BindBone(name); }
    // World matrix of a bound bone in the current (unwritten) pose.
    glm::mat4 PoseWorld(int bone);
    // Turns a bound bone so that its world rotation in the pose becomes `world`.
    void SetPoseWorldRotation(int bone, const glm::quat& world);
    // Whether a pose was made this step (some layer plays).
    bool HasPose() const { return poseValid_; }

  private:
    friend class PlayedState;
    friend class ControllerRuntime;
    struct Bone;
    struct Layer;
    struct Pending;
    class System;

    PlayedState::StateData* StateAt(uint32_t slot, uint32_t generation);
    uint32_t NewState();
    void DropState(uint32_t slot);
    Layer& LayerAt(int layer);
    const std::vector<int>& Binding(const std::shared_ptr<const AnimationClip>& clip);
    PlayedState PlayMotions(std::vector<Motion> motions, const Transition& transition, int layer,
                            std::string blendParameter);
    int BindBone(std::string_view name);
    void Advance(PlayedState::StateData& s, double dt, std::vector<Pending>& pending);
    void UpdateBlendWeights();
    void EvaluatePose();
    void WritePose();
    void FireEvents(std::vector<Pending>& pending);

    std::vector<std::unique_ptr<PlayedState::StateData>> states_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Layer> layers_;
    std::vector<Bone> bones_;
    struct BindingCache;
    std::unique_ptr<BindingCache> bindings_;
    std::vector<std::pair<std::string, float>> curves_;
    std::unique_ptr<ControllerRuntime> controller_;
    std::vector<IKPass*> ikPasses_;
    std::unique_ptr<Transition> startTransition_;
    std::weak_ptr<System> system_;
    Pose pose_;
    std::vector<glm::mat4> poseWorld_;
    std::vector<uint64_t> poseWorldStamp_;
    std::vector<int> poseParent_;
    uint64_t poseStamp_ = 0;
    bool poseValid_ = false;
};

}  // namespace engine::anim
