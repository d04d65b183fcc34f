#pragma once
// The commands that drive the level view from the level signals: place the character when a
// level is prepared, ready the level when it may start, and send the character off once the
// first kick's slow motion has passed.
#include <memory>

#include "engine/async/task.h"
#include "game/gameplay/world/level/i_level_view_provider.h"
#include "game/wiring/rumpus_config.h"
#include "ioc/command.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::world {

class PrepareLevelViewCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override { levelViewProvider_ = r.Get<ILevelViewProvider>(); }
    void Execute() override;

  private:
    std::shared_ptr<ILevelViewProvider> levelViewProvider_;
};

class StartLevelCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override { levelViewProvider_ = r.Get<ILevelViewProvider>(); }
    void Execute() override;

  private:
    std::shared_ptr<ILevelViewProvider> levelViewProvider_;
};

// Holds its sequence for SlowmoDuration seconds of real time.
class MoveCharacterOnRailsCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override {
        levelViewProvider_ = r.Get<ILevelViewProvider>();
        config_ = r.Get<wiring::RumpusConfig>();
    }
    void Execute() override;

  private:
    engine::Task<void> WaitAndMove();

    std::shared_ptr<ILevelViewProvider> levelViewProvider_;
    std::shared_ptr<wiring::RumpusConfig> config_;
};

}  // namespace rumpus::gameplay::world
