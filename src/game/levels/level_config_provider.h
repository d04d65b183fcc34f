#pragma once
#include <memory>
#include <string>

#include "game/levels/level_based_configs.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace rumpus::levels {

class ILevelConfigProvider {
  public:
    virtual ~ILevelConfigProvider() = default;
    // A copy of the config stored under the id; LevelConfigNotFoundError
    // "Cannot find config for <id>" otherwise.
    virtual LevelConfig GetConfigFor(const std::string& levelId) const = 0;
};

class LevelConfigProvider : public ILevelConfigProvider, public ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override { configs_ = r.Get<LevelBasedConfigs>(); }
    LevelConfig GetConfigFor(const std::string& levelId) const override {
        return *configs_->GetConfigFor(levelId);
    }

  private:
    std::shared_ptr<LevelBasedConfigs> configs_;
};

}  // namespace rumpus::levels
