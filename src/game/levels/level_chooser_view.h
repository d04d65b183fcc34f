#pragma once
// The level page of the debug panel: jump to any level number. The jump makes the level current
// (and saved) and restarts through LevelRestarting, so the loop reaches home with the new level.
#include <cstdint>
#include <memory>

#include "game/levels/level_provider.h"
#include "game/levels/level_signals.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace rumpus::levels {

class LevelChooserView : public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override;

    // False, with an error line and nothing changed, when the level cannot be built.
    bool Choose(int32_t levelNumber);
    void Draw();

  private:
    std::shared_ptr<ILevelProvider> levelProvider_;
    std::shared_ptr<LevelRestarting> levelRestarting_;
    int chosen_ = 1;
};

}  // namespace rumpus::levels
