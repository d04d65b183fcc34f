/*
 * Declares which configuration keys belong to the level data and indexes the level configs by id.
 * GetConfigFor reads only the index, so PostProcess must run again whenever LevelConfigs has been
 * filled or changed.
 */
#include "game/levels/level_based_configs.h"

namespace rumpus::levels {

std::vector<configs::ConfigProperty> LevelBasedConfigs::ConfigProperties() {
    std::vector<configs::ConfigProperty> properties;
    properties.push_back(configs::JsonProperty("LevelsOrder", LevelsOrder, "levels_order"));
    properties.push_back(configs::JsonProperty("LevelSettings", Settings, "levels_settings"));
    properties.push_back(configs::JsonProperty("LevelConfigs", LevelConfigs, "level_", true));
    return properties;
}

void LevelBasedConfigs::PostProcess() {
    ConfigMapping.clear();
    // If two configs share a LevelId, the later one in the list wins.
    for (const auto& config : LevelConfigs) ConfigMapping[config->LevelId] = config;
}

std::shared_ptr<LevelConfig> LevelBasedConfigs::GetConfigFor(const std::string& levelId) const {
    auto found = ConfigMapping.find(levelId);
    if (found == ConfigMapping.end()) throw LevelConfigNotFoundError("Cannot find config for " + levelId);
    return found->second;
}

}  // namespace rumpus::levels
