#pragma once
// The living targets of the level now played, for the legs that strike from afar.
#include <vector>

namespace engine {
class Transform;
}

namespace rumpus::gameplay::character {

class Entity;

class ILegTargets {
  public:
    virtual ~ILegTargets() = default;
    // The living targets within distance of the object, in the level's order.
    virtual std::vector<Entity*> TargetsWithin(const engine::Transform& from, float distance) const = 0;
};

}  // namespace rumpus::gameplay::character
