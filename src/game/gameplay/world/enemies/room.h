#pragma once
// A room of the level: the record its enemies need, the object whose box bounds where they may
// wander and jump. Fields (JSON): "poi" (object path).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/components/shape_colliders.h"

namespace rumpus::gameplay::world::enemies {

class Room : public engine::Component {
  public:
    engine::GameObject* Poi() const { return poi_.Get(); }
    void SetPoi(engine::GameObject* poi) { poi_ = poi; }
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    engine::Ref<engine::GameObject> poi_;
};

// The room box of the enemy's room: the first box collider on the room's poi or below it. An
// enemy outside any room, or a room without a box, is an error naming the enemy.
engine::physics::BoxCollider& FindRoomBox(const engine::Component& enemy);
// A point uniformly in the middle three quarters of the box, on the box's floor.
glm::vec3 RandomPointIn(const engine::physics::BoxCollider& box);

}  // namespace rumpus::gameplay::world::enemies
