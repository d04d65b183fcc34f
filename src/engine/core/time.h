#pragma once
// Frame time of the running engine. Game time is scaled by TimeScale; unscaled time is not.
// Read on the main thread.
#include <cstdint>

namespace engine {

class Time {
  public:
    static double DeltaTime();          // scaled seconds of this frame (fixed step inside FixedUpdate)
    static double UnscaledDeltaTime();  // real seconds of this frame
    static double TimeScale();
    static void SetTimeScale(double scale);
    static double FixedDeltaTime();  // game seconds per physics step
    static void SetFixedDeltaTime(double seconds);
    static double GameTime();              // scaled seconds since start of the run
    static double UnscaledTime();          // unscaled seconds since start, advanced per frame
    static double RealtimeSinceStartup();  // clock time now, also inside a frame
    static uint64_t FrameCount();
    static double MaximumDeltaTime();  // longest frame the game time advances by
};

struct TimeState {
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double timeScale = 1.0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;  // game time that physics has simulated up to
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
