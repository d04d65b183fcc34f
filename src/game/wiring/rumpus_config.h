#pragma once
// The game's own tuning: kick slow motion ("slowmo"), Bucks ("bucks") and the shop ("shop").
#include <array>

#include "game/configs/filling/configurable.h"

namespace rumpus::wiring {

struct SlowmoConfig {
    float SlowmoMultiplier = 0.2f;  // time scale while slowed
    float SlowmoDelay = 0.0f;       // seconds before it starts
    float SlowmoDuration = 0.35f;   // seconds it lasts

    static constexpr auto JsonMembers() {
        return std::make_tuple(configs::Member("SlowmoMultiplier", &SlowmoConfig::SlowmoMultiplier),
                               configs::Member("SlowmoDelay", &SlowmoConfig::SlowmoDelay),
                               configs::Member("SlowmoDuration", &SlowmoConfig::SlowmoDuration));
    }
};

struct BucksConfig {
    int32_t AdMultiplier = 2;   // the rewarded-advertisement bonus, times the level's Bucks
    int32_t BucksPerKill = 10;  // put into the backpack per killed enemy

    static constexpr auto JsonMembers() {
        return std::make_tuple(configs::Member("AdMultiplier", &BucksConfig::AdMultiplier),
                               configs::Member("BucksPerKill", &BucksConfig::BucksPerKill));
    }
};

enum class ShopGroup : int32_t { Legs = 0, Pistols = 1, Riffles = 2, Shotguns = 3 };

struct ShopGroupConfig {
    ShopGroup Name = ShopGroup::Legs;
    std::vector<std::string> Items;  // item ids in display order

    static constexpr auto JsonMembers() {
        return std::make_tuple(configs::Member("Name", &ShopGroupConfig::Name),
                               configs::Member("Items", &ShopGroupConfig::Items));
    }
};

struct ShopConfig {
    int32_t LevelToShow = 3;              // first level number that shows the open-shop button
    int32_t PricePerItem = 500;           // Bucks per purchase
    std::vector<ShopGroupConfig> Groups;  // tab order

    static constexpr auto JsonMembers() {
        return std::make_tuple(configs::Member("LevelToShow", &ShopConfig::LevelToShow),
                               configs::Member("PricePerItem", &ShopConfig::PricePerItem),
                               configs::Member("Groups", &ShopConfig::Groups));
    }
};

class RumpusConfig : public configs::IConfigurable {
  public:
    SlowmoConfig Slowmo;
    BucksConfig Bucks;
    ShopConfig Shop;

    std::string_view ConfigTypeName() const override { return "RumpusConfig"; }
    std::vector<configs::ConfigProperty> ConfigProperties() override {
        std::vector<configs::ConfigProperty> properties;
        properties.push_back(configs::JsonProperty("SlowmoConfig", Slowmo, "slowmo"));
        properties.push_back(configs::JsonProperty("BucksConfig", Bucks, "bucks"));
        properties.push_back(configs::JsonProperty("ShopConfig", Shop, "shop"));
        return properties;
    }
};

}  // namespace rumpus::wiring

template <>
struct engine::EnumNames<rumpus::wiring::ShopGroup> {
    static constexpr std::pair<rumpus::wiring::ShopGroup, std::string_view> members[] = {
        {rumpus::wiring::ShopGroup::Legs, "Legs"},
        {rumpus::wiring::ShopGroup::Pistols, "Pistols"},
        {rumpus::wiring::ShopGroup::Riffles, "Riffles"},
        {rumpus::wiring::ShopGroup::Shotguns, "Shotguns"}};
};
