#pragma once
// What both movements share: a speed and a turning rate, one body step per frame that never
// overshoots what remains, a turn towards a horizontal direction at a bounded rate, and the one
// routine that a new request replaces.
// Fields (JSON): "speed" (units per second, 3), "rotationSpeed" (degrees per second, 360).
#include "engine/core/ref.h"
#include "engine/physics/components/rigidbody.h"
#include "game/gameplay/world/enemies/movement/enemy_movement.h"

namespace rumpus::gameplay::world::enemies {

class SteppedMovement : public EnemyMovement {
  public:
    float Speed() const override { return speed_; }
    void SetSpeed(float speed) override;
    float RotationSpeed() const { return rotationSpeed_; }
    void SetRotationSpeed(float degreesPerSecond);
    bool IsMoving() const;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;
    void OnDisable() override { StopRoutine(); }
    glm::vec3 Position() const;
    engine::physics::Rigidbody* Body() const { return body_.Get(); }
    // One step along the unit direction d, at most `remaining` long, then a turn towards `face`.
    void Step(const glm::vec3& d, float remaining, const glm::vec3& face);
    // Turns towards the horizontal part of `look` at the rate; a zero direction keeps the forward.
    void TurnTowards(const glm::vec3& look);
    void StartRoutine(engine::Routine routine, const char* origin);
    void StopRoutine();
    // Called by the routine as it ends by itself.
    void RoutineEnded() { routine_ = {}; }

  private:
    float speed_ = 3.0f;
    float rotationSpeed_ = 360.0f;
    engine::Ref<engine::physics::Rigidbody> body_;
    engine::RoutineHandle routine_;
};

}  // namespace rumpus::gameplay::world::enemies
