/*
 * Forwards each call to the TimeState of the current engine and keeps no state of its own. Only
 * the real-time query asks the engine's clock directly, so it can advance within a frame.
 */
#include "engine/core/time.h"

#include <stdexcept>

#include "engine/core/engine.h"

namespace engine {
namespace {
TimeState& State() { return Engine::Current().GetTime(); }
}  // namespace

double Time::DeltaTime() { return State().deltaTime; }
double Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(double scale) {
    // Negating the comparison also rejects NaN, which a plain scale < 0 would let through.
    if (!(scale >= 0.0)) throw std::invalid_argument("Time scale must be zero or more");
    State().timeScale = scale;
}
double Time::FixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(double seconds) {
    // Unlike the time scale, zero is refused too.
    if (!(seconds > 0.0)) throw std::invalid_argument("Fixed step must be more than zero");
    State().fixedDeltaTime = seconds;
}
double Time::GameTime() { return State().gameTime; }
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::RealtimeSinceStartup() { return Engine::Current().Clock().Now(); }
uint64_t Time::FrameCount() { return State().frameCount; }
double Time::MaximumDeltaTime() { return State().maximumDeltaTime; }

}  // namespace engine
