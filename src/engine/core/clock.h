#pragma once
// Where frame time comes from: the wall clock in the game, a simulated clock in headless runs
// and tests (every frame is exactly one step long, so runs are deterministic and fast).
#include <chrono>

namespace engine {

class IClock {
  public:
    virtual ~IClock() = default;
    // Seconds since the clock was made; never goes back.
    virtual double Now() = 0;
    // Waits until Now() reaches the given time (the real clock sleeps, the simulated one jumps).
    virtual void WaitUntil(double time) = 0;
    virtual bool IsSimulated() const = 0;
};

class RealClock final : public IClock {
  public:
    double Now() override;
    void WaitUntil(double time) override;
    bool IsSimulated() const override { return false; }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class SimulatedClock final : public IClock {
  public:
    double Now() override { return now_; }
    void WaitUntil(double time) override {
        if (time > now_) now_ = time;
    }
    void Advance(double seconds) { now_ += seconds; }
    bool IsSimulated() const override { return true; }

  private:
    double now_ = 0.0;
};

}  // namespace engine
