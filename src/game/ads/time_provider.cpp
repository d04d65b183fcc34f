/*
 * Adds the unscaled engine seconds since construction to the UTC anchor, cut to whole
 * milliseconds: 1.2345 seconds adds 1234.
 */
#include "game/ads/time_provider.h"

#include <chrono>

#include "engine/core/time.h"

namespace rumpus::ads {

TimeProvider::TimeProvider() : anchor_(saves::UtcNow()), anchorClock_(engine::Time::UnscaledTime()) {}

saves::UtcTime TimeProvider::CurrentTime() {
    const double elapsed = engine::Time::UnscaledTime() - anchorClock_;
    return anchor_ + std::chrono::milliseconds(static_cast<int64_t>(elapsed * 1000.0));
}

}  // namespace rumpus::ads
