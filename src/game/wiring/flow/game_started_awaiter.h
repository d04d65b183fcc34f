#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "ioc/connection.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"
#include "ioc/signal.h"

namespace rumpus::wiring {

// Dispatched once the game scene is running.
struct GameSceneLoaded : ioc::Signal<> {};

// Runs actions once the game scene has started (at once when it has).
class GameStartedAwaiter : public ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override;
    void PostConstruct() override;
    void ExecuteAfterGameStarted(std::function<void()> action);
    bool GameStarted() const { return gameStarted_; }

  private:
    void OnGameSceneLoaded();
    std::shared_ptr<GameSceneLoaded> gameSceneLoaded_;
    ioc::ScopedConnection connection_;
    std::vector<std::function<void()>> actions_;
    bool gameStarted_ = false;
};

}  // namespace rumpus::wiring
