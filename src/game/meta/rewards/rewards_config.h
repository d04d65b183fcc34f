#pragma once
// Reward kinds ("reward_type*"), the reward sequence ("reward_order") and the level milestones
// ("game_tasks*").
#include <array>

#include "game/configs/filling/configurable.h"

namespace rumpus::configs {

enum class RewardType : int32_t { Leg = 0, Hand = 1, Weapon = 2, Default = 3 };

// What kind of reward a reward type generates; chosen in the configuration by its "$type" member
// ("LegRewardData", "HandRewardData" or "WeaponRewardData"). The rewards subsystem makes the reward.
class RewardData {
  public:
    virtual ~RewardData() = default;
    virtual RewardType Type() const = 0;
    static const JsonSubtypeTable<RewardData>& JsonSubtypes();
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
        return std::make_tuple(Member("Name", &RewardTypeConfig::Name),
                               Member("Reward", &RewardTypeConfig::Reward));
    }
    // A reward type without its data could never make a reward.
    void ValidateJson(const std::string& path) const {
        if (!Reward) throw JsonReadError(path + ": a reward type needs its \"Reward\" data");
    }
};

struct RewardConfig {
    int32_t Id = 0;
    std::string RewardType;  // a Name of the reward types
    std::string ItemId;

    static constexpr auto JsonMembers() {
        return std::make_tuple(Member("Id", &RewardConfig::Id),
                               Member("RewardType", &RewardConfig::RewardType),
                               Member("ItemId", &RewardConfig::ItemId));
    }
};

struct TaskConfig {
    int32_t Level = 0;

    static constexpr auto JsonMembers() { return std::make_tuple(Member("Level", &TaskConfig::Level)); }
};

class RewardsConfig : public IConfigurable {
  public:
    std::vector<RewardTypeConfig> RewardTypes;
    std::vector<RewardConfig> Rewards;
    std::vector<TaskConfig> Tasks;

    std::string_view ConfigTypeName() const override { return "RewardsConfig"; }
    std::vector<ConfigProperty> ConfigProperties() override;
};

}  // namespace rumpus::configs

template <>
struct engine::EnumNames<rumpus::configs::RewardType> {
    static constexpr std::pair<rumpus::configs::RewardType, std::string_view> members[] = {
        {rumpus::configs::RewardType::Leg, "Leg"},
        {rumpus::configs::RewardType::Hand, "Hand"},
        {rumpus::configs::RewardType::Weapon, "Weapon"},
        {rumpus::configs::RewardType::Default, "Default"}};
};
