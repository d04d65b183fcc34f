#pragma once
// The commands that prepare the current level: hand it to the scene and, after the configured
// loading delay, announce it ready.
#include <memory>

#include "game/levels/level_based_configs.h"
#include "game/levels/level_provider.h"
#include "game/levels/level_signals.h"
#include "ioc/command.h"
#include "ioc/connection.h"
#include "ioc/resolver.h"

namespace rumpus::levels {

// Dispatches PrepareLevel with the current level and holds its sequence until the next
// LevelReadyToStart. A current level that could not be built is refused with an error line.
class PrepareCurrentLevelCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override;
    void Execute() override;

  private:
    std::shared_ptr<ILevelProvider> levelProvider_;
    std::shared_ptr<PrepareLevel> prepareLevel_;
    std::shared_ptr<LevelReadyToStart> levelReadyToStart_;
    ioc::ScopedConnection ready_;
};

// Places the dispatched level's area in the game scene, then, after LevelLoadingDelay seconds of
// real time, dispatches LevelReadyToStart with the same level. Does not hold its sequence.
class LoadLevelCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override;
    void Execute() override;

  private:
    LevelRef level_;
    ioc::Resolver* resolver_ = nullptr;
    std::shared_ptr<LevelReadyToStart> levelReadyToStart_;
    std::shared_ptr<LevelBasedConfigs> config_;
};

}  // namespace rumpus::levels
