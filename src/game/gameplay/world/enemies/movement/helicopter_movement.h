#pragma once
// Flies straight at its point and always faces the character, whichever way it flies. A point it
// can never come within reach of keeps it flying until the next request or Stop.
// Fields (JSON): "speed" (units per second, 3), "rotationSpeed" (degrees per second, 360).
#include "engine/core/ref.h"
#include "game/gameplay/world/enemies/movement/stepped_movement.h"

namespace rumpus::gameplay::world::enemies {

class Enemy;

class HelicopterMovement : public SteppedMovement {
  public:
    bool IsPointReached() const override;
    void MoveTo(const glm::vec3& point) override;
    // The direction asked for is not used: the helicopter turns to the character.
    void UpdateRotation(const glm::vec3& look) override;
    void Stop() override { StopRoutine(); }

  protected:
    void Awake() override;

  private:
    engine::Routine Fly();
    Enemy* enemy_ = nullptr;
    glm::vec3 point_{0.0f};
};

}  // namespace rumpus::gameplay::world::enemies
