#pragma once
// The short slow motion after a kick lands: time scale and physics step go down together and
// always come back, however the wait ends (its owner destroyed, an exception).
#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "game/wiring/rumpus_config.h"

namespace rumpus::gameplay::character {

inline constexpr double kNormalPhysicsStep = 0.02;
inline constexpr float kMinSlowmoMultiplier = 0.01f;

// The multiplier as applied: a scale of 0 would make the physics step 0 and stop the world.
float ClampedSlowmoMultiplier(float multiplier);

// Waits SlowmoDelay, slows for SlowmoDuration (both real time), then restores scale 1 and the
// normal step. Ends in TaskCancelled when owner is destroyed during a wait.
engine::Task<void> PlaySlowMotion(configs::SlowmoConfig config, engine::Ref<engine::Object> owner);

}  // namespace rumpus::gameplay::character
