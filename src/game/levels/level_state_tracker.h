#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/levels/level_signals.h"
#include "game/levels/level_state.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace rumpus::levels {

// Follows the level signals and keeps the state of the current level. The end states (Completing,
// Failing) are taken one frame after their signal, so every listener of that signal still sees
// the state from before the end.
class LevelStateTracker : public ILevelStateProvider, public ioc::Injectable {
  public:
    // Runs an action at the next frame; the engine's main-thread queue by default.
    using NextFrame = std::function<void(std::function<void()>)>;

    LevelStateTracker();
    explicit LevelStateTracker(NextFrame nextFrame);

    void Inject(ioc::Resolver& r) override;
    void PostConstruct() override;

    LevelState CurrentState() const override { return currentState_; }
    ioc::ScopedConnection AddStateChanged(StateChanged listener) override {
        return stateChanged_.AddListener(std::move(listener));
    }

  private:
    void SetStateTo(LevelState target);
    // A delayed transition is dropped when any other signal moved the state meanwhile: a fail and
    // a restart in one frame must end in Preparing, not in Failing.
    void SetStateNextFrame(LevelState target);

    NextFrame nextFrame_;
    LevelState currentState_ = LevelState::None;
    // Counts every transition asked for; a delayed one lands only if it is still the last asked.
    std::shared_ptr<uint64_t> transitions_ = std::make_shared<uint64_t>(0);
    ioc::Signal<LevelState, LevelState> stateChanged_;

    std::shared_ptr<PrepareLevel> prepareLevel_;
    std::shared_ptr<LevelReadyToStart> levelReadyToStart_;
    std::shared_ptr<LevelStarted> levelStarted_;
    std::shared_ptr<LevelCompleting> levelCompleting_;
    std::shared_ptr<LevelFailing> levelFailing_;
    std::shared_ptr<LevelCompleted> levelCompleted_;
    std::shared_ptr<LevelFailed> levelFailed_;
    std::vector<ioc::ScopedConnection> connections_;
};

}  // namespace rumpus::levels
