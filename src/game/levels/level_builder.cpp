/*
 * Turns a player level number into a Level: it picks the order entry, copies the config stored
 * under that entry's id and attaches the area template the config names. Order entries and area
 * templates are kept between calls, while the Level itself is new each time.
 */
#include "game/levels/level_builder.h"

#include "ioc/resolver.h"

namespace rumpus::levels {

void PrefabLevelBuilder::Inject(ioc::Resolver& r) {
    configs_ = r.Get<LevelBasedConfigs>();
    configProvider_ = r.Get<ILevelConfigProvider>();
}

std::shared_ptr<const Level> PrefabLevelBuilder::BuildLevel(int32_t levelNumber) {
    const OrderedLevel entry = order_.GetLevelOrder(configs_->LevelsOrder, levelNumber);
    auto level = std::make_shared<Level>();
    level->Config = configProvider_->GetConfigFor(entry.LevelId);
    level->AreaPrefab = GetArea(level->Config.AreaId);
    level->Config.Order = entry;
    // This is the position inside the entry's own list, not the player's number: with 3 tutorial
    // levels, player level 5 becomes main level 2.
    level->LevelNumber = entry.LevelNumber;
    return level;
}

std::shared_ptr<const AreaTemplate> PrefabLevelBuilder::GetArea(const std::string& areaId) {
    if (auto found = cache_.find(areaId); found != cache_.end()) return found->second;
    // An id is one file name inside the folder, never a path.
    const bool plainName = !areaId.empty() && areaId.find_first_of("/\\") == std::string::npos &&
                           areaId != "." && areaId != "..";
    auto area = plainName ? LoadAreaTemplate(std::string(kAreasFolder) + "/" + areaId) : nullptr;
    if (!area) throw AreaNotFoundError("Area with id " + areaId + " wasn't found");
    cache_.emplace(areaId, area);
    return area;
}

}  // namespace rumpus::levels
