#pragma once
// The result of an ad that is showing, completed later by whoever learns how it ended (a window,
// an SDK callback). It exists before the provider is asked to show, so an answer that comes at
// once is not lost. Completing twice keeps the first result. Main thread only.
#include <coroutine>
#include <memory>
#include <optional>

#include "engine/async/task.h"
#include "game/ads/ad_watch_result.h"

namespace rumpus::ads {

class PendingAdResult {
  public:
    PendingAdResult() : state_(std::make_shared<State>()) {}

    bool IsCompleted() const { return state_->result.has_value(); }
    // False when it was already completed.
    bool TrySetResult(AdWatchResult result);
    // Waits for the result; the waiter resumes at the next main-thread drain.
    engine::Task<AdWatchResult> Wait() const;

  private:
    struct State {
        std::optional<AdWatchResult> result;
        std::coroutine_handle<> waiter;
    };
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->result.has_value(); }
        void await_suspend(std::coroutine_handle<> h) const noexcept { state->waiter = h; }
        AdWatchResult await_resume() const;
    };
    std::shared_ptr<State> state_;
};

}  // namespace rumpus::ads
