/*
 * Switches one camera object on and off, aims its rig and shakes it by tweening the gains of its
 * noise component. SetShake ends the previous shake and starts the Shake coroutine on the injected
 * runner, which waits out the rise, the fall and the cooldown. The routine handle and the two
 * tweens belong to the current shake and are cancelled together.
 */
#include "game/gameplay/character/cameras/virtual_camera.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::cameras {

void VirtualCamera::Inject(ioc::Resolver& r) { routines_ = r.Get<engine::RoutineRunner>(); }

bool VirtualCamera::IsActive() const { return GetGameObject().ActiveSelf(); }

void VirtualCamera::SetActive(bool isActive) {
    if (isActive != IsActive()) SetActiveInternal(isActive);
}

void VirtualCamera::SetActiveInternal(bool isActive) {
    GetGameObject().SetActive(isActive);
    // A camera that has never shaken keeps the gains its noise component came with. After the
    // first shake the flag stays set, so each later change of state zeroes them.
    if (shakeStarted_) {
        StopShake();
        SetShake(nullptr);
    }
}

// Cancels the motion only: isShaking_ and the gains keep their values, and SetShake settles them
// afterwards.
void VirtualCamera::StopShake() {
    if (routines_) routines_->Stop(routine_);
    routine_ = {};
    amplitudeTween_.Kill();
    frequencyTween_.Kill();
}

void VirtualCamera::SetShake(std::shared_ptr<const CameraShake> shake) {
    auto* noise = GetComponent<engine::camera::RigNoise>();
    if (!noise) {
        isShaking_ = false;
        return;
    }
    if (!shake || !shake->noise) {
        StopShake();
        isShaking_ = false;
        noise->amplitudeGain = 0.0f;
        noise->frequencyGain = 0.0f;
        return;
    }
    // The earlier shake goes first, so two routines never drive the same gains.
    StopShake();
    if (!routines_) {
        isShaking_ = false;
        return;
    }
    shakeStarted_ = true;
    routine_ = routines_->Start(Shake(std::move(shake), *noise), this, "camera shake");
}

engine::Routine VirtualCamera::Shake(std::shared_ptr<const CameraShake> shake,
                                     engine::camera::RigNoise& noise) {
    // A transitionTime of 0.3 gives 0.15 s up and 0.15 s down; with a duration of 0.5, isShaking_
    // holds for about 0.8 s.
    const double half = shake->transitionTime * 0.5;
    noise.SetProfile(shake->noise->shakeNoise);
    isShaking_ = true;
    // The tween callbacks hold a Ref rather than the bare reference, so once the noise component
    // is gone they read 0 and write nothing.
    engine::Ref<engine::camera::RigNoise> target(&noise);
    auto gain = [target](float engine::camera::RigNoise::*member) {
        return std::make_pair([target, member] { return target ? (*target).*member : 0.0f; },
                              [target, member](float v) {
                                  if (auto* n = target.Get()) n->*member = v;
                              });
    };
    auto tweenTo = [&](float engine::camera::RigNoise::*member, float end) {
        auto [get, set] = gain(member);
        return engine::tween::To<float>(get, set, end, half).SetTarget(engine::Ref<engine::Object>(&noise));
    };
    amplitudeTween_ = tweenTo(&engine::camera::RigNoise::amplitudeGain, shake->noise->amplitudeGain);
    frequencyTween_ = tweenTo(&engine::camera::RigNoise::frequencyGain, shake->noise->frequencyGain);
    co_await engine::WaitSeconds{half};
    // The rise has had its full time by now, so its handles can be reused; StopShake then kills
    // the fall instead.
    amplitudeTween_ = tweenTo(&engine::camera::RigNoise::amplitudeGain, 0.0f);
    frequencyTween_ = tweenTo(&engine::camera::RigNoise::frequencyGain, 0.0f);
    co_await engine::WaitSeconds{half};
    // The gains have been brought down, but isShaking_ stays set so that ShakeCamera keeps
    // skipping this camera.
    co_await engine::WaitSeconds{shake->duration};
    isShaking_ = false;
}

void VirtualCamera::LookAt(ICameraSubject& character) {
    if (auto* rig = Camera()) rig->SetFollow(character.Root());
    character.SetInputSpace(&GetTransform());
}

void VirtualCamera::LookAt(engine::Transform* target) {
    if (auto* rig = Camera()) {
        rig->SetFollow(target);
        rig->SetLookAt(target);
    }
}

void VirtualCamera::ResetLook() { LookAt(static_cast<engine::Transform*>(nullptr)); }

engine::tween::Tween VirtualCamera::Rotate(const glm::vec3& forward, double time) {
    glm::vec3 direction = engine::SafeNormalize(forward);
    glm::quat end = GetTransform().Rotation();
    // A zero or nearly vertical direction keeps the present rotation as the end, since a vertical
    // view has no usable sideways axis with this up vector. For example, (0, 5, 0) normalizes to y
    // = 1 and is rejected, while (0, 0, 2) becomes (0, 0, 1) and is used.
    if (direction != glm::vec3(0.0f) && std::abs(direction.y) < 0.9999f)
        end = glm::quatLookAt(-direction, glm::vec3(0, 1, 0));  // objects face +Z
    return engine::tween::Rotate(GetTransform(), end, time).SetEase(engine::tween::Ease::InOutSine);
}

// Shake writes to this object's members after its waits, so it must not resume once the camera is
// gone.
void VirtualCamera::OnDestroy() { StopShake(); }

void VirtualCamera::Load(const nlohmann::json& fields, engine::LoadContext&) {
    static const engine::FieldTable<VirtualCamera> table{{"cameraType", &VirtualCamera::type}};
    table.Read(fields, *this);
}

}  // namespace rumpus::gameplay::cameras
