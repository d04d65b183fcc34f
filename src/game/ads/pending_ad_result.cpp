#include "game/ads/pending_ad_result.h"

#include "engine/async/main_thread.h"

namespace rumpus::ads {

bool PendingAdResult::TrySetResult(AdWatchResult result) {
    if (state_->result) return false;
    state_->result = result;
    // Resumed later rather than inside the caller (a window's button handler, an SDK callback),
    // which may still touch what the waiter goes on to close.
    if (auto waiter = std::exchange(state_->waiter, {})) engine::MainThread::ResumeLater(waiter);
    return true;
}

AdWatchResult PendingAdResult::Awaiter::await_resume() const {
    // Resumed without a result only when the engine shuts down.
    if (!state->result) throw engine::TaskCancelled("The ad was still showing when the engine stopped");
    return *state->result;
}

engine::Task<AdWatchResult> PendingAdResult::Wait() const { co_return co_await Awaiter{state_}; }

}  // namespace rumpus::ads
