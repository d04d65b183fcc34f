#pragma once
// The levels page of the debug panel: validates the level configurations against the stored
// areas and shows the report (also written to the log).
#include <memory>
#include <string>

#include "game/levels/level_based_configs.h"
#include "game/levels/prefab_levels_validator.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace rumpus::levels {

class LevelsValidatorView : public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override;

    LevelsValidationReport Validate();
    void Draw();

  private:
    std::shared_ptr<ILevelsValidator> validator_;
    std::shared_ptr<LevelBasedConfigs> configs_;
    std::string shown_;
};

}  // namespace rumpus::levels
