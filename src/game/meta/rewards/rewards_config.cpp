#include "game/meta/rewards/rewards_config.h"

namespace rumpus::configs {

const JsonSubtypeTable<RewardData>& RewardData::JsonSubtypes() {
    static const JsonSubtypeTable<RewardData> table = [] {
        JsonSubtypeTable<RewardData> t;
        t.Add<LegRewardData>("LegRewardData")
            .Add<HandRewardData>("HandRewardData")
            .Add<WeaponRewardData>("WeaponRewardData");
        return t;
    }();
    return table;
}

std::vector<ConfigProperty> RewardsConfig::ConfigProperties() {
    std::vector<ConfigProperty> properties;
    properties.push_back(JsonProperty("RewardTypes", RewardTypes, "reward_type", true));
    properties.push_back(JsonProperty("Rewards", Rewards, "reward_order"));
    properties.push_back(JsonProperty("Tasks", Tasks, "game_tasks", true));
    return properties;
}

}  // namespace rumpus::configs
