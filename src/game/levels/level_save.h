#pragma once
// The level progress's stored shape, stored as "LevelSave".
#include <cstdint>

#include "game/saves/save_component.h"

namespace rumpus::levels {

struct LevelSave : saves::SaveComponent<LevelSave> {
    int32_t level = 0;
    bool operator==(const LevelSave& o) const { return level == o.level; }
};

void to_json(saves::Json& j, const LevelSave& v);
void from_json(const saves::Json& j, LevelSave& v);

}  // namespace rumpus::levels
