/*
 * Tells the config reader which JSON type names make which reward data class, and which config
 * keys fill the three lists of RewardsConfig.
 */
#include "game/meta/rewards/rewards_config.h"

namespace rumpus::meta {

const configs::JsonSubtypeTable<RewardData>& RewardData::JsonSubtypes() {
    // Built once on the first call and shared afterwards; a new reward data class needs its
    // "$type" name added here.
    static const configs::JsonSubtypeTable<RewardData> table = [] {
        configs::JsonSubtypeTable<RewardData> t;
        t.Add<LegRewardData>("LegRewardData")
            .Add<HandRewardData>("HandRewardData")
            .Add<WeaponRewardData>("WeaponRewardData");
        return t;
    }();
    return table;
}

std::vector<configs::ConfigProperty> RewardsConfig::ConfigProperties() {
    std::vector<configs::ConfigProperty> properties;
    properties.push_back(configs::JsonProperty("RewardTypes", RewardTypes, "reward_type", true));
    properties.push_back(configs::JsonProperty("Rewards", Rewards, "reward_order"));
    properties.push_back(configs::JsonProperty("Tasks", Tasks, "game_tasks", true));
    return properties;
}

}  // namespace rumpus::meta
