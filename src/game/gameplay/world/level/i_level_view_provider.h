#pragma once
// The level now placed in the game scene, for everything that needs the level or its character.
// Read it when needed: the level area may be replaced whenever a level is prepared.
namespace rumpus::gameplay::world {

class RumpusLevel;

class ILevelViewProvider {
  public:
    virtual ~ILevelViewProvider() = default;
    // Null before the first PrepareView (or when the placed area has no level view).
    virtual RumpusLevel* Level() const = 0;
    virtual void PrepareView() = 0;
};

}  // namespace rumpus::gameplay::world
