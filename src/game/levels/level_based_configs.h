#pragma once
// Level order, level delays and the per-level configurations ("levels_order", "levels_settings", "level_*").
#include <array>
#include <map>
#include <optional>
#include <stdexcept>

#include "game/configs/filling/configurable.h"

namespace rumpus::configs {

enum class LevelType : int32_t { Tutorial = 0, Main = 1, Randomized = 2, Looped = 3 };
enum class LevelPlayType : int32_t { Normal = 0, Boss = 1 };

struct StraightLevelsOrder {
    bool CyclingEnabled = false;
    int32_t CyclingStartNumber = 1;
    bool RandomEnabled = false;
    int32_t RandomStartNumber = 1;
    std::vector<std::string> TutorialLevelsOrder;
    std::vector<std::string> MainLevelsOrder;

    static constexpr auto JsonMembers() {
        return std::make_tuple(Member("CyclingEnabled", &StraightLevelsOrder::CyclingEnabled),
                               Member("CyclingStartNumber", &StraightLevelsOrder::CyclingStartNumber),
                               Member("RandomEnabled", &StraightLevelsOrder::RandomEnabled),
                               Member("RandomStartNumber", &StraightLevelsOrder::RandomStartNumber),
                               Member("TutorialLevelsOrder", &StraightLevelsOrder::TutorialLevelsOrder),
                               Member("MainLevelsOrder", &StraightLevelsOrder::MainLevelsOrder));
    }
};

// Seconds the level flow waits at each step.
struct LevelSettings {
    float LevelLoadingDelay = 0.5f;
    float LevelEndDelay = 1.0f;
    float LevelFailDelay = 1.5f;
    float LevelCompleteDelay = 1.0f;

    static constexpr auto JsonMembers() {
        return std::make_tuple(Member("LevelLoadingDelay", &LevelSettings::LevelLoadingDelay),
                               Member("LevelEndDelay", &LevelSettings::LevelEndDelay),
                               Member("LevelFailDelay", &LevelSettings::LevelFailDelay),
                               Member("LevelCompleteDelay", &LevelSettings::LevelCompleteDelay));
    }
};

// Where a player level number landed in the order lists.
struct OrderedLevel {
    std::string LevelId;
    int32_t LevelNumber = 0;
    LevelType Type = LevelType::Main;
    int32_t Loop = 1;
};

struct LevelConfig {
    std::string LevelId;
    std::string AreaId;
    LevelPlayType Type = LevelPlayType::Normal;
    // Not configuration: set by the level builder each time a level is built from this config.
    std::optional<OrderedLevel> Order;

    static constexpr auto JsonMembers() {
        return std::make_tuple(Member("LevelId", &LevelConfig::LevelId),
                               Member("AreaId", &LevelConfig::AreaId), Member("Type", &LevelConfig::Type));
    }
};

class LevelConfigNotFoundError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

class LevelBasedConfigs : public IConfigurable, public IPostProcessable {
  public:
    StraightLevelsOrder LevelsOrder;
    LevelSettings Settings;
    // Shared: every level number that maps to one id refers to the same config.
    std::vector<std::shared_ptr<LevelConfig>> LevelConfigs;
    std::map<std::string, std::shared_ptr<LevelConfig>> ConfigMapping;

    std::string_view ConfigTypeName() const override { return "LevelBasedConfigs"; }
    std::vector<ConfigProperty> ConfigProperties() override;
    void PostProcess() override;

    // The config stored under the id; LevelConfigNotFoundError "Cannot find config for <id>" otherwise.
    std::shared_ptr<LevelConfig> GetConfigFor(const std::string& levelId) const;
};

}  // namespace rumpus::configs

template <>
struct engine::EnumNames<rumpus::configs::LevelType> {
    static constexpr std::pair<rumpus::configs::LevelType, std::string_view> members[] = {
        {rumpus::configs::LevelType::Tutorial, "Tutorial"},
        {rumpus::configs::LevelType::Main, "Main"},
        {rumpus::configs::LevelType::Randomized, "Randomized"},
        {rumpus::configs::LevelType::Looped, "Looped"}};
};

template <>
struct engine::EnumNames<rumpus::configs::LevelPlayType> {
    static constexpr std::pair<rumpus::configs::LevelPlayType, std::string_view> members[] = {
        {rumpus::configs::LevelPlayType::Normal, "Normal"}, {rumpus::configs::LevelPlayType::Boss, "Boss"}};
};
