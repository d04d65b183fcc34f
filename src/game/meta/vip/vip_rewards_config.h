#pragma once
// VIP offers by level ("vips*").
#include "game/configs/filling/configurable.h"

namespace rumpus::meta {

struct VipRewardConfig {
    std::vector<std::string> Items;  // the wheel, in order
    int32_t Level = 0;               // completing this level number shows the offer
    int32_t Duration = 0;            // level plays a won VIP lasts
    std::string Result;              // when one of Items, the wheel always stops on it

    static constexpr auto JsonMembers() {
        return std::make_tuple(configs::Member("Items", &VipRewardConfig::Items),
                               configs::Member("Level", &VipRewardConfig::Level),
                               configs::Member("Duration", &VipRewardConfig::Duration),
                               configs::Member("Result", &VipRewardConfig::Result));
    }
};

class VipRewardsConfig : public configs::IConfigurable {
  public:
    std::vector<VipRewardConfig> VipRewards;

    std::string_view ConfigTypeName() const override { return "VipRewardsConfig"; }
    std::vector<configs::ConfigProperty> ConfigProperties() override {
        std::vector<configs::ConfigProperty> properties;
        properties.push_back(configs::JsonProperty("VipRewards", VipRewards, "vips", true));
        return properties;
    }
};

}  // namespace rumpus::meta
