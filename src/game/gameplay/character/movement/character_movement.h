#pragma once
// Walking by physics: a request (a direction, or a path to a point over the navigation mesh)
// becomes a horizontal velocity that the rigid body reaches at a bounded acceleration, so the
// character brakes and turns smoothly and is still pushed around by hits. The model turns
// towards the input space (the game camera) on its own; walking does not turn it.
// Fields (JSON): "model" and "inputSpace" (object paths), "maxSpeed" (10), "rotationSpeed"
// (degrees per second, 0), "maxAcceleration" (15).
#include <glm/glm.hpp>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/components/rigidbody.h"
#include "game/core/framework/view.h"

namespace rumpus::gameplay::character {

class CharacterMovement : public core::View {
  public:
    float maxSpeed = 10.0f;
    float maxAcceleration = 15.0f;

    engine::Transform* Model() const { return model_.Get(); }
    void SetModel(engine::Transform* model) { model_ = model; }
    engine::Transform* InputSpace() const { return inputSpace_.Get(); }
    void SetInputSpace(engine::Transform* space) { inputSpace_ = space; }
    float RotationSpeed() const { return rotationSpeed_; }
    void SetRotationSpeed(float degreesPerSecond);

    bool CanMove() const { return canMove_; }
    void SetCanMove(bool canMove) { canMove_ = canMove; }
    float MaxSpeed() const { return maxSpeed; }
    glm::vec3 Velocity() const;
    bool IsPointReached() const { return node_ >= points_.size(); }
    float DesiredMove() const { return desiredMove_; }
    glm::vec3 LookDirection() const { return lookDirection_; }
    const std::vector<glm::vec3>& Points() const { return points_; }

    // Asks to walk along the horizontal part of direction (zero: stand). Ignored while !CanMove.
    void Move(const glm::vec3& direction);
    // Walks the navigation path to point (a straight line when the mesh gives none). A point
    // within 1 unit of the root is dropped and the running walk goes on.
    void MoveTo(const glm::vec3& point);
    // Zero request, no further moves, walk stopped; the body brakes to a stand.
    void Stop();
    void StopRoutine();
    bool IsWalkingPath() const;

    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

  private:
    engine::Routine WalkPath();
    // Squared distance on the ground plane: path corners lie on the mesh, the root above it.
    float FlatDistanceSquared(const glm::vec3& point) const;

    engine::Ref<engine::Transform> model_;
    engine::Ref<engine::Transform> inputSpace_;
    engine::Ref<engine::physics::Rigidbody> body_;
    float rotationSpeed_ = 0.0f;
    float rotationRate_ = 0.0f;
    bool canMove_ = false;
    float desiredMove_ = 0.0f;
    glm::vec3 lookDirection_{0.0f, 0.0f, 1.0f};
    size_t node_ = 0;
    engine::nav::NavPath path_;
    std::vector<glm::vec3> points_;
    std::shared_ptr<engine::RoutineRunner> routines_;
    engine::RoutineHandle routine_;
};

}  // namespace rumpus::gameplay::character
