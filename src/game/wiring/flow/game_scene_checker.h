#pragma once
#include <memory>

#include "engine/async/routine.h"
#include "engine/core/scene_manager.h"
#include "game/core/framework/view.h"
#include "game/wiring/flow/game_started_awaiter.h"

namespace rumpus::wiring {

// In the game scene: makes it active when it starts and, a frame later, tells the system the
// game scene is running.
class GameSceneChecker : public core::View {
  public:
    void Inject(ioc::Resolver& r) override {
        gameSceneLoaded_ = r.Get<GameSceneLoaded>();
        scenes_ = r.Get<engine::SceneManager>();
        routines_ = r.Get<engine::RoutineRunner>();
    }

  protected:
    void ViewStarted() override;

  private:
    std::shared_ptr<GameSceneLoaded> gameSceneLoaded_;
    std::shared_ptr<engine::SceneManager> scenes_;
    std::shared_ptr<engine::RoutineRunner> routines_;
};

// In the first scene: opens "Loader" beside it, then lets itself be unloaded.
class InitialSplash : public engine::Component {
  protected:
    void Start() override;
};

}  // namespace rumpus::wiring
