#pragma once
// A wait clock that never sleeps: asked to wait for a deadline, it jumps there (unless the fetch has
// already ended), so a time-out happens at once and exactly at its deadline.
#include "game/configs/fetching/fetch_timing.h"

namespace rumpus::configs::testing {

class JumpingWaitClock : public IConfigWaitClock {
  public:
    TimePoint Now() override { return now_; }
    void WaitUntil(std::condition_variable&, std::unique_lock<std::mutex>&, TimePoint deadline,
                   const std::function<bool()>& done) override {
        if (!done() && deadline > now_) now_ = deadline;
    }

  private:
    TimePoint now_{};
};

}  // namespace rumpus::configs::testing
