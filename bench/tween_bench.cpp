// Cost of one frame of running tweens, per tween, for plain value tweens and for sequences.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/tween_manager.h"

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::TweenManager;

// Builds the tweens once, outside the timed loop, so only Advance is measured, at a fixed 1/60 s
// step.
void TweenAdvance(benchmark::State& state) {
    TweenManager m;
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    for (auto& v : values) {
        // Each pair of lambdas keeps a reference into values, which is sized up front and must not
        // grow while m runs. Endless loops keep a tween from finishing, so every iteration
        // advances the same number.
        m.To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        m.Advance(1.0 / 60.0, 1.0 / 60.0);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TweenAdvance)->Arg(100)->Arg(1000);

void SequenceAdvance(benchmark::State& state) {
    TweenManager m;
    std::vector<float> values(static_cast<size_t>(state.range(0)) * 2);
    for (size_t i = 0; i < values.size(); i += 2) {
        float* a = &values[i];
        float* b = &values[i + 1];
        auto s = m.NewSequence();
        // The joined 0.2 s tween fits inside the 0.3 s one, so a pass lasts 0.3 + 0.1 = 0.4 s, or
        // 24 steps.
        s.Append(m.To<float>([a] { return *a; }, [a](float x) { *a = x; }, 1.0f, 0.3))
            .Join(m.To<float>([b] { return *b; }, [b](float x) { *b = x; }, 1.0f, 0.2))
            .AppendInterval(0.1)
            .AppendCallback([] {});
        s.SetLoops(-1, LoopType::Restart);
    }
    for (auto _ : state) {
        m.Advance(1.0 / 60.0, 1.0 / 60.0);
        benchmark::DoNotOptimize(values.data());
    }
    // Items are sequences, not tweens: Arg(100) drives 200 floats but counts 100 per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SequenceAdvance)->Arg(100)->Arg(1000);

}  // namespace
