#pragma once
// One phase camera of the level scene ("cameraType" in scene data), on the object of its CameraRig: switched
// on and off by the controller, pointed at the character or a target, and shaken through the rig's noise.
//
// A shake: rising (half the transition) -> falling (the other half) -> cooldown (duration) -> idle.
// Stopping it (another shake, no shake, or the camera switched off) also kills the gain tweens,
// so nothing turns the gains up again behind the stop.
//
// Its controller injects it (the shakes run on the engine's routine runner); a camera never
// injected does not shake.
#include <glm/glm.hpp>
#include <memory>

#include "engine/async/routine.h"
#include "engine/camera/camera_rig.h"
#include "engine/camera/rig_noise.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/gameplay/character/cameras/camera_shake.h"
#include "game/gameplay/character/cameras/i_camera_subject.h"
#include "ioc/injectable.h"

namespace rumpus::gameplay::cameras {

class VirtualCamera : public engine::Component, public virtual ioc::Injectable {
  public:
    CameraType type = CameraType::None;

    engine::camera::CameraRig* Camera() const { return GetComponent<engine::camera::CameraRig>(); }
    CameraType GetCameraType() const { return type; }
    bool IsActive() const;
    bool IsShaking() const { return isShaking_; }

    // Only a change of state does anything.
    virtual void SetActive(bool isActive);
    virtual void SetActiveInternal(bool isActive);
    // Starts a shake; nullptr or a shake without noise stops any and zeroes the gains.
    virtual void SetShake(std::shared_ptr<const CameraShake> shake);

    // Follows the character's root and becomes the character's input space.
    void LookAt(ICameraSubject& character);
    // Follows and looks at the target.
    void LookAt(engine::Transform* target);
    void ResetLook();
    // Turns the camera to look along forward over time seconds, eased in-out sine.
    engine::tween::Tween Rotate(const glm::vec3& forward, double time);

    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void OnDestroy() override;

  private:
    engine::Routine Shake(std::shared_ptr<const CameraShake> shake, engine::camera::RigNoise& noise);
    void StopShake();

    std::shared_ptr<engine::RoutineRunner> routines_;
    bool isShaking_ = false;
    bool shakeStarted_ = false;
    engine::RoutineHandle routine_;
    engine::tween::Tween amplitudeTween_;
    engine::tween::Tween frequencyTween_;
};

}  // namespace rumpus::gameplay::cameras
