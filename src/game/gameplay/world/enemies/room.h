#pragma once
// A room of the level: the object whose box bounds where its enemies may wander and jump, the
// breakable door that closes it, and its enemies in walking order. Fields (JSON): "poi" (object
// path of the room's point of interest), "door" (object path of the door, whose Entity is the
// target; optional), "enemies" (object paths of the room's enemies).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/components/shape_colliders.h"

namespace rumpus::gameplay::world::enemies {

class Enemy;

class Room : public engine::Component {
  public:
    engine::GameObject* Poi() const { return poi_.Get(); }
    void SetPoi(engine::GameObject* poi) { poi_ = poi; }
    engine::GameObject* Door() const { return door_.Get(); }
    // The live enemies of the list, in its order.
    std::vector<Enemy*> Enemies() const;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    engine::Ref<engine::GameObject> poi_;
    engine::Ref<engine::GameObject> door_;
    std::vector<engine::Ref<engine::GameObject>> enemies_;
};

// The room box of the enemy's room: the first box collider on the room's poi or below it. An
// enemy outside any room, or a room without a box, is an error naming the enemy.
engine::physics::BoxCollider& FindRoomBox(const engine::Component& enemy);
// A point uniformly in the middle three quarters of the box, on the box's floor.
glm::vec3 RandomPointIn(const engine::physics::BoxCollider& box);

}  // namespace rumpus::gameplay::world::enemies
