// The whole game in process, headless (null renderer, dummy audio), autoplayed through one main
// level from the start of the program to the home screen after it: how many seconds of game time
// the simulation gets through per second of real time. Physics, enemies, character and cameras
// share the frame; at 60 frames a second, 200 game seconds per real second is 83 µs a frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/in_process_run.h"
#include "engine/log/log.h"
#include "game/wiring/launch_options.h"

namespace {

// A main level half way through the packaged order.
constexpr int kMidLevel = 16;

void BM_AutoplayOneMainLevel(benchmark::State& state) {
    engine::Log::ClearSinks();
    double gameSeconds = 0.0, realSeconds = 0.0;
    rumpus::wiring::LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.levels = 1;
    options.level = kMidLevel;
    options.seed = 5;
    for (auto _ : state) {
        rumpus::app::RunTotals totals;
        const auto started = std::chrono::steady_clock::now();
        const int exitCode = rumpus::app::RunGameInProcess(options, "/tmp/rumpus-bench-autoplay", &totals);
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        gameSeconds += totals.gameSeconds;
        if (exitCode != 0) state.SkipWithError("the autoplayed level was not completed");
    }
    state.counters["game_s_per_real_s"] = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    rumpus::wiring::LaunchOptions::Current() = {};
    engine::Log::ResetToDefault();
}
BENCHMARK(BM_AutoplayOneMainLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
