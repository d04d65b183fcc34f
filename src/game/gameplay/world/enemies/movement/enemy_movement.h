#pragma once
// How an enemy gets somewhere: one step per frame towards a point its behaviour asks for.
#include <glm/glm.hpp>
#include <memory>
#include <stdexcept>

#include "engine/async/routine.h"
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

    // The runner of the movement's routine, handed on by its enemy.
    void SetRoutines(std::shared_ptr<engine::RoutineRunner> routines) { routines_ = std::move(routines); }

  protected:
    engine::RoutineRunner& Routines() const {
        if (!routines_) throw std::logic_error("a movement without a routine runner cannot move");
        return *routines_;
    }
    bool HasRoutines() const { return routines_ != nullptr; }

  private:
    std::shared_ptr<engine::RoutineRunner> routines_;
};

}  // namespace rumpus::gameplay::world::enemies
