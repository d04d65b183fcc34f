#pragma once
// What the level view needs of the props at its ends; the props implement these on the
// components named by the level's "startElevator", "endElevator" and "levelEndAnimation".
#include <functional>

namespace engine {
class Transform;
}
namespace rumpus::gameplay::character {
class Character;
class Entity;
}  // namespace rumpus::gameplay::character

namespace rumpus::gameplay::world {

class ILevelElevator {
  public:
    virtual ~ILevelElevator() = default;
    // Where the character stands in the lift, facing its forward.
    virtual engine::Transform* TargetPoint() const = 0;
    virtual void OpenImmediately() = 0;
    virtual void CloseImmediately() = 0;
    // The breakable door leaves; null when the lift has none.
    virtual character::Entity* Left() const = 0;
    virtual character::Entity* Right() const = 0;
};

class ILevelEndAnimation {
  public:
    virtual ~ILevelEndAnimation() = default;
    // Walks the character into the end lift and closes it; done runs as the sequence's last action.
    virtual void Play(character::Character& character, ILevelElevator* endElevator,
                      std::function<void()> done) = 0;
};

}  // namespace rumpus::gameplay::world
