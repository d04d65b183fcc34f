#pragma once
// The bridge from virtual cameras to the real one: on the object of a render::Camera, it shows
// the live rig (CameraRig::PickLive) every frame in the Cameras stage. When the live rig changes
// it blends from the pose shown at that moment (so a blend begun during another one starts where
// the camera is, without a jump) to the new rig, by the pair's blend or the default one.
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/camera_blend.h"
#include "engine/camera/camera_rig.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine::camera {

class CameraBrain final : public Component {
  public:
    ~CameraBrain() override;

    BlendDefinition defaultBlend;
    std::vector<PairBlend> customBlends;
    // Blends and rig damping in real time rather than game time.
    bool ignoreTimeScale = false;

    // (incoming rig, outgoing rig or nullptr), when a new rig goes live.
    Event<CameraRig*, CameraRig*> OnCameraActivated;
    // The rig a blend reached, once per blend that runs to its end.
    Event<CameraRig*> OnBlendFinished;

    bool IsBlending() const { return blend_.has_value(); }
    CameraRig* LiveRig() const { return live_.Get(); }
    const CameraPose& Output() const { return output_; }

    // One frame of dt seconds: picks the live rig, blends and moves the camera.
    void Step(double dt);

    static std::vector<CameraBrain*> ActiveBrains();

    // Beside the field table: "defaultBlend" {"curve", "duration"} and
    // "customBlends" [{"from", "to", "curve", "duration"}].
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Blend {
        CameraPose from;
        BlendDefinition definition;
        double elapsed = 0.0;
    };
    void Show(const CameraPose& pose);

    Ref<CameraRig> live_;
    std::optional<Blend> blend_;
    CameraPose output_;
    bool hasOutput_ = false;
};

}  // namespace engine::camera
