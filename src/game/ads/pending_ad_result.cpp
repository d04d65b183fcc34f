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

// The awaiter and the awaited tasks are named locals throughout the ads code: GCC 12 destroys a
// temporary awaited inside a co_await expression twice.
engine::Task<AdWatchResult> PendingAdResult::Wait() const {
    Awaiter awaiter{state_};
    const AdWatchResult result = co_await awaiter;
    co_return result;
}

}  // namespace rumpus::ads
