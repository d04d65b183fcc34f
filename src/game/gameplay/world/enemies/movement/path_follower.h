#pragma once
// Walks a navigation path by setting the body's position each frame, turning towards the way it
// goes at a bounded rate. Corners count as reached within 1 unit on the ground plane (corners lie
// on the mesh, the root may stand above it), and a step never carries the body past the corner it
// heads for, however long the frame. An unreachable point is headed for in a straight line.
// Fields (JSON): "speed" (units per second, 3), "rotationSpeed" (degrees per second, 360).
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/ref.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/components/rigidbody.h"
#include "game/gameplay/world/enemies/movement/enemy_movement.h"

namespace rumpus::gameplay::world::enemies {

class PathFollower : public EnemyMovement {
  public:
    bool IsPointReached() const override { return node_ >= points_.size(); }
    float Speed() const override { return speed_; }
    void SetSpeed(float speed) override;
    float RotationSpeed() const { return rotationSpeed_; }
    void SetRotationSpeed(float degreesPerSecond);
    void MoveTo(const glm::vec3& point) override;
    void UpdateRotation(const glm::vec3& look) override;
    void Stop() override;
    const std::vector<glm::vec3>& Points() const { return points_; }
    bool IsMoving() const;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    engine::Routine Follow();
    void StopRoutine();
    glm::vec3 Position() const;
    // One step along the horizontal direction d, at most `remaining` long.
    void Step(const glm::vec3& d, float remaining);

    float speed_ = 3.0f;
    float rotationSpeed_ = 360.0f;
    engine::Ref<engine::physics::Rigidbody> body_;
    size_t node_ = 0;
    engine::nav::NavPath path_;
    std::vector<glm::vec3> points_;
    engine::RoutineHandle routine_;
};

}  // namespace rumpus::gameplay::world::enemies
