#pragma once
#include <cstdint>
#include <memory>

#include "game/levels/area_template.h"
#include "game/levels/level_based_configs.h"

namespace rumpus::levels {

// A built level. It holds its own copy of its configuration, with the order entry it was built
// for: configuration objects are shared by every level number that maps to one id, and building
// another number must not change a level already handed out.
struct Level {
    int32_t LevelNumber = 0;  // the position in the list it came from, not the player's progress number
    LevelConfig Config;       // Config.Order is always set
    std::shared_ptr<const AreaTemplate> AreaPrefab;

    const OrderedLevel& Order() const { return *Config.Order; }
};

}  // namespace rumpus::levels
