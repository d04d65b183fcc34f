#pragma once
// A trigger volume that removes its own object the first time anything enters it.
#include "engine/core/component.h"
#include "engine/physics/components/collision_listener.h"

namespace rumpus::gameplay::world::props {

class DestroyTrigger : public engine::Component, public engine::physics::ICollisionListener {
  public:
    void OnTriggerEnter(engine::physics::Collider& other) override;
};

}  // namespace rumpus::gameplay::world::props
