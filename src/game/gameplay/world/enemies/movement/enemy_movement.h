#pragma once
// How an enemy gets somewhere: one step per frame towards a point its behaviour asks for.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace rumpus::gameplay::world::enemies {

class EnemyMovement : public engine::Component {
  public:
    virtual bool IsPointReached() const = 0;
    virtual float Speed() const = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual void MoveTo(const glm::vec3& point) = 0;
    virtual void UpdateRotation(const glm::vec3& look) = 0;
    virtual void Stop() = 0;
};

}  // namespace rumpus::gameplay::world::enemies
