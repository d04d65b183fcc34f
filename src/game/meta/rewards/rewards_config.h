#pragma once
// Reward kinds ("reward_type*"), the reward sequence ("reward_order") and the level milestones
// ("game_tasks*").
#include <array>

#include "game/configs/filling/configurable.h"

namespace rumpus::meta {

enum class RewardType : int32_t { Leg = 0, Hand = 1, Weapon = 2, Default = 3 };

// What kind of reward a reward type generates; chosen in the configuration by its "$type" member
// ("LegRewardData", "HandRewardData" or "WeaponRewardData"). The rewards subsystem makes the reward.
class RewardData {
  public:
    virtual ~RewardData() = default;
    virtual RewardType Type() const = 0;
    static const configs::JsonSubtypeTable<RewardData>& JsonSubtypes();
};

class LegRewardData : public RewardData {
  public:
    RewardType Type() const override { return RewardType::Leg; }
};

class HandRewardData : public RewardData {
  public:
    RewardType Type() const override { return RewardType::Hand; }
};

class WeaponRewardData : public RewardData {
  public:
    RewardType Type() const override { return RewardType::Weapon; }
};

struct RewardTypeConfig {
    std::string Name;
    std::shared_ptr<RewardData> Reward;

    static constexpr auto JsonMembers() {
        return std::make_tuple(configs::Member("Name", &RewardTypeConfig::Name),
                               configs::Member("Reward", &RewardTypeConfig::Reward));
    }
    // A reward type without its data could never make a reward.
    void ValidateJson(const std::string& path) const {
        if (!Reward) throw configs::JsonReadError(path + ": a reward type needs its \"Reward\" data");
    }
};

struct RewardConfig {
    int32_t Id = 0;
    std::string RewardType;  // a Name of the reward types
    std::string ItemId;

    static constexpr auto JsonMembers() {
        return std::make_tuple(configs::Member("Id", &RewardConfig::Id),
                               configs::Member("RewardType", &RewardConfig::RewardType),
                               configs::Member("ItemId", &RewardConfig::ItemId));
    }
};

struct TaskConfig {
    int32_t Level = 0;

    static constexpr auto JsonMembers() {
        return std::make_tuple(configs::Member("Level", &TaskConfig::Level));
    }
};

class RewardsConfig : public configs::IConfigurable {
  public:
    std::vector<RewardTypeConfig> RewardTypes;
    std::vector<RewardConfig> Rewards;
    std::vector<TaskConfig> Tasks;

    std::string_view ConfigTypeName() const override { return "RewardsConfig"; }
    std::vector<configs::ConfigProperty> ConfigProperties() override;
};

}  // namespace rumpus::meta

template <>
struct engine::EnumNames<rumpus::meta::RewardType> {
    static constexpr std::pair<rumpus::meta::RewardType, std::string_view> members[] = {
        {rumpus::meta::RewardType::Leg, "Leg"},
        {rumpus::meta::RewardType::Hand, "Hand"},
        {rumpus::meta::RewardType::Weapon, "Weapon"},
        {rumpus::meta::RewardType::Default, "Default"}};
};
