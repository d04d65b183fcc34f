#pragma once
// Maps the player's level number to an entry of the level order: tutorial levels first, then the
// main levels, then (past the end) the last main level for ever, a random main level, or a loop
// over the tail of the main list.
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>

#include "game/levels/level_based_configs.h"

namespace rumpus::levels {

// An order or a level number the lists cannot answer (the lookup would leave the lists).
class LevelOrderError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LevelOrder {
  public:
    // An integer in [minInclusive, maxExclusive); the engine's seeded generator by default.
    using RandomRange = std::function<int32_t(int32_t minInclusive, int32_t maxExclusive)>;

    LevelOrder();
    explicit LevelOrder(RandomRange random);

    // The entry for a player level number (1 or more). Each number is computed once per run, so a
    // random pick stays the same until the application restarts.
    OrderedLevel GetLevelOrder(const StraightLevelsOrder& order, int32_t levelNumber);

  private:
    OrderedLevel Compute(const StraightLevelsOrder& order, int32_t levelNumber) const;

    RandomRange random_;
    std::map<int32_t, OrderedLevel> cache_;
};

}  // namespace rumpus::levels
