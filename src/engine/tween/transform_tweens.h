#pragma once
// Tweens of a transform's position, rotation and scale, and fades of anything with an alpha.
// Transform tweens take the transform as their target: destroying its object kills them, and
// Kill/Complete/IsTweening with the transform find them.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

enum class Axis { X, Y, Z };

// Something whose opacity can be faded: UI canvas groups, images, overlays.
class IFadeable {
  public:
    virtual ~IFadeable() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

Tween Move(Transform& transform, const glm::vec3& end, double duration,
           TweenManager& manager = TweenManager::Current());
Tween MoveLocal(Transform& transform, const glm::vec3& end, double duration,
                TweenManager& manager = TweenManager::Current());
// One coordinate of the world or local position; the others are left to other code.
Tween MoveAxis(Transform& transform, Axis axis, float end, double duration,
               TweenManager& manager = TweenManager::Current());
Tween MoveLocalAxis(Transform& transform, Axis axis, float end, double duration,
                    TweenManager& manager = TweenManager::Current());

// Quaternion rotations take the shortest way.
Tween Rotate(Transform& transform, const glm::quat& end, double duration,
             TweenManager& manager = TweenManager::Current());
Tween RotateLocal(Transform& transform, const glm::quat& end, double duration,
                  TweenManager& manager = TweenManager::Current());
// Euler angles in degrees: absolute ends turn the short way on each axis, relative ones by
// exactly the given angles (SetRelative), so spins past 360 and incremental loops work.
Tween RotateEuler(Transform& transform, const glm::vec3& degrees, double duration,
                  TweenManager& manager = TweenManager::Current());
Tween RotateLocalEuler(Transform& transform, const glm::vec3& degrees, double duration,
                       TweenManager& manager = TweenManager::Current());

// Local scale.
Tween Scale(Transform& transform, const glm::vec3& end, double duration,
            TweenManager& manager = TweenManager::Current());
Tween Scale(Transform& transform, float uniformEnd, double duration,
            TweenManager& manager = TweenManager::Current());
Tween ScaleAxis(Transform& transform, Axis axis, float end, double duration,
                TweenManager& manager = TweenManager::Current());

// Shakes the local scale out by punch and back: `vibrato` swings, each smaller than the last;
// elasticity (0 to 1) is how far the swings go back past the start. Ends on the start value.
Tween PunchScale(Transform& transform, const glm::vec3& punch, double duration, int vibrato = 10,
                 float elasticity = 1.0f, TweenManager& manager = TweenManager::Current());
// Moves to end (an offset with SetRelative) in world space along one arc that rises `height`
// above the straight line.
Tween Jump(Transform& transform, const glm::vec3& end, float height, double duration,
           TweenManager& manager = TweenManager::Current());

// Fades to alpha end. The fadeable is the target when it is an engine object.
Tween Fade(IFadeable& fadeable, float end, double duration, TweenManager& manager = TweenManager::Current());
Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float end, double duration,
           Ref<Object> target = {}, TweenManager& manager = TweenManager::Current());

}  // namespace engine::tween
