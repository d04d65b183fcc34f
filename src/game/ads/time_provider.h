#pragma once
// The time ads are capped by and stamped with. It follows the engine's unscaled clock from a UTC
// anchor taken once, so slow motion never stretches an ad, and headless and test runs (simulated
// clock) never wait for the wall clock.
#include "game/saves/saveable.h"

namespace rumpus::ads {

class ITimeProvider {
  public:
    virtual ~ITimeProvider() = default;
    virtual saves::UtcTime CurrentTime() = 0;
};

class TimeProvider : public ITimeProvider {
  public:
    TimeProvider();
    saves::UtcTime CurrentTime() override;

  private:
    saves::UtcTime anchor_;
    double anchorClock_;
};

}  // namespace rumpus::ads
