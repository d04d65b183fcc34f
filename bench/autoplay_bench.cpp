// The whole game in process, headless (null renderer, dummy audio), autoplayed through one main
// level from the start of the program to the home screen after it: how many seconds of game time
// the simulation gets through per second of real time, and per second of the main thread's CPU. Physics,
// enemies, character and cameras share the frame; at 60 frames a second, 200 game seconds per real second is
// 83 µs a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "app/in_process_run.h"
#include "engine/log/log.h"
#include "game/wiring/launch_options.h"

namespace {

// A main level half way through the packaged order.
constexpr int kMidLevel = 16;
const std::filesystem::path kDataDir =
    std::filesystem::exists("/dev/shm") ? "/dev/shm/rumpus-bench-autoplay" : "/tmp/rumpus-bench-autoplay";

// The frame loop runs on the calling thread; workers (audio, saves) are left out.
double MainThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_AutoplayOneMainLevel(benchmark::State& state) {
    engine::Log::ClearSinks();
    double gameSeconds = 0.0, realSeconds = 0.0, cpuSeconds = 0.0;
    rumpus::wiring::LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.levels = 1;
    options.level = kMidLevel;
    options.seed = 5;
    // The rails' target dies by the debug kill: every level is walked to its end the same way,
    // whatever the taps would have reached, so the figure is the frame's cost, not the bot's luck.
    options.debugKill = true;
    for (auto _ : state) {
        rumpus::app::RunTotals totals;
        const double cpuStarted = MainThreadCpuSeconds();
        const auto started = std::chrono::steady_clock::now();
        // A fresh save each time, so every run plays the same; in memory, so the disk's flushes
        // (the save and the preferences are synced when written) stay out of the figure.
        std::filesystem::remove_all(kDataDir);
        const int exitCode = rumpus::app::RunGameInProcess(options, kDataDir, &totals);
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        cpuSeconds += MainThreadCpuSeconds() - cpuStarted;
        gameSeconds += totals.gameSeconds;
        if (exitCode != 0) state.SkipWithError("the autoplayed level was not completed");
    }
    // Real time also holds the waits for the worker threads; the main thread's CPU time is the
    // frame's own cost.
    state.counters["game_s_per_real_s"] = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
    state.counters["game_s_per_cpu_s"] = cpuSeconds > 0.0 ? gameSeconds / cpuSeconds : 0.0;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    rumpus::wiring::LaunchOptions::Current() = {};
    engine::Log::ResetToDefault();
}
BENCHMARK(BM_AutoplayOneMainLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
