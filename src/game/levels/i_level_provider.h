#pragma once
// The player's level number and the current level, as other subsystems see them.
#include <cstdint>
#include <memory>

#include "game/levels/level.h"

namespace rumpus::levels {

class ILevelProvider {
  public:
    virtual ~ILevelProvider() = default;
    // The player's level number, from 1.
    virtual int32_t CurrentLevelNumber() const = 0;
    // The level built for that number; null when it could not be built (the error was logged).
    virtual std::shared_ptr<const Level> CurrentLevel() const = 0;
    virtual void MoveToNext() = 0;
    // Builds the level for the number, makes it current and asks for a save; throws, changing
    // nothing, when the level cannot be built.
    virtual void MoveTo(int32_t levelNumber) = 0;
    // Builds a level without touching the current one.
    virtual std::shared_ptr<const Level> GetLevelByNumber(int32_t levelNumber) = 0;
};

}  // namespace rumpus::levels
