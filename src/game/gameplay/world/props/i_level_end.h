#pragma once
// What the level asks of its lifts and of its closing sequence.
#include <functional>
#include <optional>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/gameplay/character/movement/character.h"

namespace rumpus::gameplay::world::props {

class ILift {
  public:
    virtual ~ILift() = default;
    virtual void OpenImmediately() = 0;
    virtual void CloseImmediately() = 0;
    // Where the character stands inside; null when the lift has no such mark.
    virtual engine::Transform* TargetPoint() const = 0;
    // The breakable door leaves; null when the lift has none.
    virtual character::Entity* Left() const = 0;
    virtual character::Entity* Right() const = 0;
    // The way out of the lift's doors, which the closing camera turns to.
    virtual glm::vec3 Facing() const = 0;
    virtual engine::tween::Tween Close() = 0;
    virtual engine::tween::Tween Move(character::Character& character) = 0;
};

class ILevelEndAnimation {
  public:
    virtual ~ILevelEndAnimation() = default;
    // onEnd runs once the lift's doors have closed, as the ride starts.
    virtual engine::tween::Tween StartEndSequence(character::Character& character, ILift& lift,
                                                  std::function<void()> onEnd) = 0;
};

// The camera the close of a level turns: the current game camera.
class IEndCamera {
  public:
    virtual ~IEndCamera() = default;
    virtual void StopLooking() = 0;
    virtual void ResetLook() = 0;
    virtual void Rotate(const glm::vec3& forward, double seconds) = 0;
    // Where it looks; nothing when there is no camera.
    virtual std::optional<glm::vec3> Forward() const = 0;
};

}  // namespace rumpus::gameplay::world::props
