#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "game/levels/level.h"
#include "game/levels/level_based_configs.h"
#include "game/levels/level_config_provider.h"
#include "game/levels/level_order.h"
#include "ioc/injectable.h"

namespace rumpus::levels {

class ILevelBuilder {
  public:
    virtual ~ILevelBuilder() = default;
    // The level for a player level number; throws when its id has no config or its area is missing.
    virtual std::shared_ptr<const Level> BuildLevel(int32_t levelNumber) = 0;
};

// Builds levels from the configured order and the stored area templates.
class PrefabLevelBuilder : public ILevelBuilder, public ioc::Injectable {
  public:
    PrefabLevelBuilder() = default;
    explicit PrefabLevelBuilder(LevelOrder order) : order_(std::move(order)) {}

    void Inject(ioc::Resolver& r) override;
    std::shared_ptr<const Level> BuildLevel(int32_t levelNumber) override;

    // The template of an area, loaded once per run; AreaNotFoundError "Area with id X wasn't found"
    // when no file is stored for it.
    std::shared_ptr<const AreaTemplate> GetArea(const std::string& areaId);

  private:
    std::shared_ptr<LevelBasedConfigs> configs_;
    std::shared_ptr<ILevelConfigProvider> configProvider_;
    LevelOrder order_;
    std::map<std::string, std::shared_ptr<const AreaTemplate>> cache_;
};

}  // namespace rumpus::levels
