/*
 * Lowers the global time scale and the fixed physics step by the same factor, so the number of
 * physics steps per real second stays the same while slowed.
 */
#include "game/gameplay/character/legs/slow_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace rumpus::gameplay::character {

namespace {
// Puts the normal pace back when the slowed stretch ends, also by an exception or a cancel.
class NormalTimeOnExit {
  public:
    NormalTimeOnExit() = default;
    NormalTimeOnExit(const NormalTimeOnExit&) = delete;
    NormalTimeOnExit& operator=(const NormalTimeOnExit&) = delete;
    ~NormalTimeOnExit() {
        engine::Time::SetTimeScale(1.0);
        engine::Time::SetFixedDeltaTime(kNormalPhysicsStep);
    }
};
}  // namespace

float ClampedSlowmoMultiplier(float multiplier) {
    // NaN compares false with both bounds, so the clamp would hand it on.
    if (!std::isfinite(multiplier)) return 1.0f;
    return std::clamp(multiplier, kMinSlowmoMultiplier, 1.0f);
}

engine::Task<void> PlaySlowMotion(configs::SlowmoConfig config, engine::Ref<engine::Object> owner) {
    co_await engine::Delay{config.SlowmoDelay, owner};
    // Built after the delay, so a cancel during the first wait leaves the pace untouched.
    NormalTimeOnExit restore;
    const double scale = ClampedSlowmoMultiplier(config.SlowmoMultiplier);
    engine::Time::SetTimeScale(scale);
    // A multiplier of 0.2 gives a step of 0.004.
    engine::Time::SetFixedDeltaTime(scale * kNormalPhysicsStep);
    co_await engine::Delay{config.SlowmoDuration, owner};
}

}  // namespace rumpus::gameplay::character
