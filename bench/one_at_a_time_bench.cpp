// One-at-a-time list operations, N of them on a list of N: adding signal listeners, killing
// tweens, stopping routines. Each reports its cost per operation ("per_item"), which stays flat
// from 100 to 10,000 when one operation is O(1).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/async/routine.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "ioc/signal.h"

namespace {

// Three benchmarks each repeat one operation n times per pass, on listeners, tweens or routines,
// and finish in a shared helper that turns the elapsed time into a cost per operation. Setup that
// would blur the figure sits between PauseTiming and ResumeTiming. Rate plus invert gives time
// divided by operations: 50 passes at n = 1000 divide by 50,000.
void PerItem(benchmark::State& state) {
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SignalAddListener(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<ioc::Connection> connections;
    // Room for n up front keeps vector reallocation out of the timed loop; clear() keeps that
    // capacity for later passes.
    connections.reserve(n);
    for (auto _ : state) {
        // A new signal each pass, so the list always grows from empty to n. Its destructor runs
        // after ResumeTiming and is therefore timed.
        ioc::Signal<int> signal;
        for (size_t i = 0; i < n; ++i) connections.push_back(signal.AddListener([](int) {}));
        benchmark::DoNotOptimize(connections.data());
        state.PauseTiming();
        connections.clear();
        state.ResumeTiming();
    }
    PerItem(state);
}
BENCHMARK(BM_SignalAddListener)->Arg(100)->Arg(1000)->Arg(10000);

void BM_TweenKillOne(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    engine::tween::TweenManager manager;
    std::vector<engine::tween::Tween> tweens;
    tweens.reserve(n);
    float value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tweens.clear();
        for (size_t i = 0; i < n; ++i)
            tweens.push_back(
                manager.To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0));
        state.ResumeTiming();
        // Kills run in creation order, oldest first, and only this loop is timed.
        for (auto& t : tweens) t.Kill();
    }
    PerItem(state);
}
BENCHMARK(BM_TweenKillOne)->Arg(100)->Arg(1000)->Arg(10000);

engine::Routine WaitsForever() {
    // Never returns, so a routine ends only by being stopped and each timed Stop meets an
    // unfinished one.
    for (;;) co_await engine::NextFrame{};
}

void BM_RoutineStopOne(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    engine::Log::ClearSinks();
    {
        engine::Engine engine;
        auto& runner = engine.Routines();
        std::vector<engine::RoutineHandle> handles;
        handles.reserve(n);
        for (auto _ : state) {
            state.PauseTiming();
            handles.clear();
            for (size_t i = 0; i < n; ++i) handles.push_back(runner.Start(WaitsForever(), nullptr, "bench"));
            runner.Tick();  // the frame that drops the entries of the last round
            state.ResumeTiming();
            for (auto h : handles) runner.Stop(h);
        }
    }
    PerItem(state);
    engine::Log::ResetToDefault();
}
BENCHMARK(BM_RoutineStopOne)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
