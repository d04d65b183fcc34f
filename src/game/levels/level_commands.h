#pragma once
// The commands of the level loop that act on the level itself: prepare the current level, place
// it and announce it ready, move on to the next one, and the waits at the end of play.
#include <cstdint>
#include <memory>

#include "game/levels/level_based_configs.h"
#include "game/levels/level_provider.h"
#include "game/levels/level_signals.h"
#include "ioc/command.h"
#include "ioc/connection.h"
#include "ioc/resolver.h"

namespace rumpus::levels {

// Counts the loads of levels. A load's delayed LevelReadyToStart goes out only while no later
// load began: a restart during the loading delay would otherwise let the first load's late
// announcement release both waiting home sequences, and the level would be started twice.
class LevelLoads {
  public:
    uint64_t Begin() { return ++latest_; }
    bool IsLatest(uint64_t load) const { return load == latest_; }

  private:
    uint64_t latest_ = 0;
};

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
    std::shared_ptr<LevelLoads> loads_;
};

class MoveToNextLevelCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override { levelProvider_ = r.Get<ILevelProvider>(); }
    void Execute() override { levelProvider_->MoveToNext(); }

  private:
    std::shared_ptr<ILevelProvider> levelProvider_;
};

// Holds its sequence for a configured number of seconds of real time, so slow motion does not
// stretch it; zero or less is one frame.
class LevelDelayCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override { config_ = r.Get<LevelBasedConfigs>(); }
    void Execute() override;

  protected:
    virtual double Seconds(const LevelSettings& settings) const = 0;

  private:
    std::shared_ptr<LevelBasedConfigs> config_;
    // The wait outlives a command dropped with its sequence; it releases only a living one.
    std::shared_ptr<LevelDelayCommand*> self_ = std::make_shared<LevelDelayCommand*>(this);
};

class WaitAfterLevelCompletingCommand : public LevelDelayCommand {
  protected:
    double Seconds(const LevelSettings& settings) const override { return settings.LevelCompleteDelay; }
};

class WaitBeforeLevelFailedCommand : public LevelDelayCommand {
  protected:
    double Seconds(const LevelSettings& settings) const override { return settings.LevelFailDelay; }
};

}  // namespace rumpus::levels
