#include "game/wiring/flow/game_started_awaiter.h"

#include <exception>

#include "engine/log/guarded_call.h"
#include "ioc/resolver.h"

namespace rumpus::wiring {

void GameStartedAwaiter::Inject(ioc::Resolver& r) { gameSceneLoaded_ = r.Get<GameSceneLoaded>(); }

void GameStartedAwaiter::PostConstruct() {
    connection_ = gameSceneLoaded_->AddListener([this] { OnGameSceneLoaded(); });
}

void GameStartedAwaiter::OnGameSceneLoaded() {
    gameStarted_ = true;
    // Moved out first: a throwing action must not leave the queue to run again.
    auto actions = std::move(actions_);
    actions_.clear();
    // Each waiter is on its own: one that fails must not keep the others from the game start.
    for (auto& action : actions) {
        try {
            action();
        } catch (...) {
            engine::LogException("an action waiting for the game start", std::current_exception());
        }
    }
}

void GameStartedAwaiter::ExecuteAfterGameStarted(std::function<void()> action) {
    if (gameStarted_)
        action();
    else
        actions_.push_back(std::move(action));
}

}  // namespace rumpus::wiring
