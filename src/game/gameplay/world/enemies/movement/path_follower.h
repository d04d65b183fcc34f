#pragma once
// Walks a navigation path by setting the body's position each frame, turning towards the way it
// goes at a bounded rate. Corners count as reached within 1 unit on the ground plane (corners lie
// on the mesh, the root may stand above it), and a step never carries the body past the corner it
// heads for, however long the frame. An unreachable point is headed for in a straight line.
// Fields (JSON): "speed" (units per second, 3), "rotationSpeed" (degrees per second, 360).
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "game/gameplay/world/enemies/movement/stepped_movement.h"

namespace rumpus::gameplay::world::enemies {

class PathFollower : public SteppedMovement {
  public:
    bool IsPointReached() const override { return node_ >= points_.size(); }
    void MoveTo(const glm::vec3& point) override;
    void UpdateRotation(const glm::vec3& look) override { TurnTowards(look); }
    void Stop() override;
    const std::vector<glm::vec3>& Points() const { return points_; }

  private:
    engine::Routine Follow();

    size_t node_ = 0;
    engine::nav::NavPath path_;
    std::vector<glm::vec3> points_;
};

}  // namespace rumpus::gameplay::world::enemies
