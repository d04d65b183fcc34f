/*
 * Defines the plain data behind level selection and the class that owns it. The structs that come
 * from JSON list their keys in JsonMembers, as pairs of key and member pointer. LevelBasedConfigs
 * names its configuration properties, and its PostProcess builds the id lookup that GetConfigFor
 * uses. The EnumNames specializations at the end give the enums their text names.
 */
#pragma once
// Level order, level delays and the per-level configurations ("levels_order", "levels_settings", "level_*").
#include <array>
#include <map>
#include <optional>
#include <stdexcept>

#include "game/configs/filling/configurable.h"

namespace rumpus::levels {

// The numbers are written out, so reordering the names does not change them. A new value also
// needs a row in the EnumNames table below.
enum class LevelType : int32_t { Tutorial = 0, Main = 1, Randomized = 2, Looped = 3 };
enum class LevelPlayType : int32_t { Normal = 0, Boss = 1 };

// By default cycling and random order are off, both start numbers are 1 and both lists are empty.
struct StraightLevelsOrder {
    bool CyclingEnabled = false;
    int32_t CyclingStartNumber = 1;
    bool RandomEnabled = false;
    int32_t RandomStartNumber = 1;
    std::vector<std::string> TutorialLevelsOrder;
    std::vector<std::string> MainLevelsOrder;

    // Member pointers need no object, so the table can come from a static constexpr function. A
    // new field is not part of it until it gets a row here.
    static constexpr auto JsonMembers() {
        return std::make_tuple(
            configs::Member("CyclingEnabled", &StraightLevelsOrder::CyclingEnabled),
            configs::Member("CyclingStartNumber", &StraightLevelsOrder::CyclingStartNumber),
            configs::Member("RandomEnabled", &StraightLevelsOrder::RandomEnabled),
            configs::Member("RandomStartNumber", &StraightLevelsOrder::RandomStartNumber),
            configs::Member("TutorialLevelsOrder", &StraightLevelsOrder::TutorialLevelsOrder),
            configs::Member("MainLevelsOrder", &StraightLevelsOrder::MainLevelsOrder));
    }
};

// Seconds the level flow waits at each step.
struct LevelSettings {
    float LevelLoadingDelay = 0.5f;
    float LevelEndDelay = 1.0f;
    float LevelFailDelay = 1.5f;
    float LevelCompleteDelay = 1.0f;

    static constexpr auto JsonMembers() {
        return std::make_tuple(configs::Member("LevelLoadingDelay", &LevelSettings::LevelLoadingDelay),
                               configs::Member("LevelEndDelay", &LevelSettings::LevelEndDelay),
                               configs::Member("LevelFailDelay", &LevelSettings::LevelFailDelay),
                               configs::Member("LevelCompleteDelay", &LevelSettings::LevelCompleteDelay));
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

    // Order has no row, which keeps it out of the JSON members.
    static constexpr auto JsonMembers() {
        return std::make_tuple(configs::Member("LevelId", &LevelConfig::LevelId),
                               configs::Member("AreaId", &LevelConfig::AreaId),
                               configs::Member("Type", &LevelConfig::Type));
    }
};

// Being a std::invalid_argument, it is also caught as std::logic_error, but not by a handler for
// std::runtime_error, the base of the area errors.
class LevelConfigNotFoundError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

class LevelBasedConfigs : public configs::IConfigurable, public configs::IPostProcessable {
  public:
    StraightLevelsOrder LevelsOrder;
    LevelSettings Settings;
    // Shared: every level number that maps to one id refers to the same config.
    std::vector<std::shared_ptr<LevelConfig>> LevelConfigs;
    // Keyed by LevelId and holding the same objects as LevelConfigs, not copies: a change made
    // through one is seen through the other. It is empty until PostProcess fills it, and
    // GetConfigFor throws for an id it does not hold.
    std::map<std::string, std::shared_ptr<LevelConfig>> ConfigMapping;

    std::string_view ConfigTypeName() const override { return "LevelBasedConfigs"; }
    std::vector<configs::ConfigProperty> ConfigProperties() override;
    void PostProcess() override;

    // The config stored under the id; LevelConfigNotFoundError "Cannot find config for <id>" otherwise.
    std::shared_ptr<LevelConfig> GetConfigFor(const std::string& levelId) const;
};

}  // namespace rumpus::levels

// A specialization must be declared before its first use, so it stays in the header that declares
// the enum.
template <>
struct engine::EnumNames<rumpus::levels::LevelType> {
    static constexpr std::pair<rumpus::levels::LevelType, std::string_view> members[] = {
        {rumpus::levels::LevelType::Tutorial, "Tutorial"},
        {rumpus::levels::LevelType::Main, "Main"},
        {rumpus::levels::LevelType::Randomized, "Randomized"},
        {rumpus::levels::LevelType::Looped, "Looped"}};
};

template <>
struct engine::EnumNames<rumpus::levels::LevelPlayType> {
    static constexpr std::pair<rumpus::levels::LevelPlayType, std::string_view> members[] = {
        {rumpus::levels::LevelPlayType::Normal, "Normal"}, {rumpus::levels::LevelPlayType::Boss, "Boss"}};
};
