#pragma once
// The living targets of the level now played, for the legs that strike from afar.
#include <glm/vec3.hpp>
#include <vector>

namespace rumpus::gameplay::character {

class Entity;

class ILegTargets {
  public:
    virtual ~ILegTargets() = default;
    // The living targets within distance of the point, in the level's order.
    virtual std::vector<Entity*> TargetsWithin(const glm::vec3& point, float distance) const = 0;
};

}  // namespace rumpus::gameplay::character
