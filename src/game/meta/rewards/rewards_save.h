/*
 * Holds reward progress as a list of ids with two flags each, with conversions to and from stored
 * JSON and equality for comparing saves.
 */
#pragma once
// The rewards' stored shape, stored as "Rewards".
#include <cstdint>
#include <vector>

#include "game/saves/save_component.h"

namespace rumpus::meta {

struct RewardSaveData {
    int32_t id = 0;
    bool isTaken = false;
    bool isWatched = false;
    bool operator==(const RewardSaveData&) const = default;
};

struct RewardsSaveData : saves::SaveComponent<RewardsSaveData> {
    std::vector<RewardSaveData> rewards;
    // Compares the list alone, in order, so the same rewards in another sequence are unequal; the
    // base takes no part.
    bool operator==(const RewardsSaveData& o) const { return rewards == o.rewards; }
};

void to_json(saves::Json& j, const RewardSaveData& v);
void from_json(const saves::Json& j, RewardSaveData& v);
void to_json(saves::Json& j, const RewardsSaveData& v);
void from_json(const saves::Json& j, RewardsSaveData& v);

}  // namespace rumpus::meta
