#pragma once
// Time as the configuration fetch sees it. The wait for the remote values is measured on a clock the
// fetcher is given: the game's is the steady clock; a test's jumps to the deadline instead of sleeping,
// so a time-out is reached without real time passing and its length can be checked exactly.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace rumpus::configs {

class IConfigWaitClock {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~IConfigWaitClock() = default;
    virtual TimePoint Now() = 0;
    // Waits on `changed` (whose mutex `lock` holds) until `done()` holds or the deadline is reached.
    virtual void WaitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock,
                           TimePoint deadline, const std::function<bool()>& done) = 0;
};

class SteadyWaitClock final : public IConfigWaitClock {
  public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void WaitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, TimePoint deadline,
                   const std::function<bool()>& done) override {
        changed.wait_until(lock, deadline, done);
    }
};

struct FetchTiming {
    std::shared_ptr<IConfigWaitClock> clock = std::make_shared<SteadyWaitClock>();
    // At shutdown a background fetch is cancelled and waited for this long at most. A cancelled
    // request ends at once at any step but a name lookup, which nothing can interrupt; the player's
    // quit never waits longer than this for it.
    std::chrono::milliseconds shutdownWait{500};
};

}  // namespace rumpus::configs
