// Frame logic: one frame of N objects with three updating components each, from 100 to 100k,
// with the cost per component as a counter. Two floors run the same work in the same process:
// the same components as separate heap blocks called through a virtual Update, and a plain array.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += 90.0f * static_cast<float>(engine::Time::DeltaTime()); }
};
struct Bobber : engine::Component {
    void Update() override {
        auto& t = GetTransform();
        glm::vec3 p = t.LocalPosition();
        p.y = 0.1f * std::sin(static_cast<float>(engine::Time::GameTime()));
        t.SetLocalPosition(p);
    }
};
struct Counter : engine::Component {
    uint64_t frames = 0;
    void Update() override { ++frames; }
};

void PerComponent(benchmark::State& state) {
    const auto components = static_cast<double>(state.iterations() * state.range(0) * 3);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
    state.counters["per_item"] =
        benchmark::Counter(components, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameOfObjectsWith3Components(benchmark::State& state) {
    engine::Log::ClearSinks();
    engine::Engine engine;
    engine.Scenes().CreateScene("Bench");
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto& o = engine::GameObject::Create("Object");
        o.AddComponent<Spinner>();
        o.AddComponent<Bobber>();
        o.AddComponent<Counter>();
    }
    engine.Step();  // Start every component
    for (auto _ : state) engine.Step();
    PerComponent(state);
    engine::Log::ResetToDefault();
}
BENCHMARK(BM_FrameOfObjectsWith3Components)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// Floor: three heap blocks per object behind a virtual call, nothing else.
struct Work {
    virtual ~Work() = default;
    virtual void Update() = 0;
};
struct SpinWork final : Work {
    float angle = 0.0f;
    void Update() override { angle += 1.5f; }
};
struct BobWork final : Work {
    glm::vec3 p{0.0f};
    void Update() override { p.y = 0.1f * std::sin(p.x += 0.01f); }
};
struct CountWork final : Work {
    uint64_t frames = 0;
    void Update() override { ++frames; }
};

void BM_FrameFloorHeapAndVirtual(benchmark::State& state) {
    std::vector<std::unique_ptr<Work>> all;
    for (int64_t i = 0; i < state.range(0); ++i) {
        all.push_back(std::make_unique<SpinWork>());
        all.push_back(std::make_unique<BobWork>());
        all.push_back(std::make_unique<CountWork>());
    }
    for (auto _ : state) {
        for (auto& w : all) w->Update();
        benchmark::ClobberMemory();
    }
    PerComponent(state);
}
BENCHMARK(BM_FrameFloorHeapAndVirtual)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMicrosecond);

// Floor: the same state in one plain array.
void BM_FrameFloorPlainArray(benchmark::State& state) {
    struct Row {
        float angle = 0.0f;
        glm::vec3 p{0.0f};
        uint64_t frames = 0;
    };
    std::vector<Row> rows(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (auto& r : rows) {
            r.angle += 1.5f;
            r.p.y = 0.1f * std::sin(r.p.x += 0.01f);
            ++r.frames;
        }
        benchmark::ClobberMemory();
    }
    PerComponent(state);
}
BENCHMARK(BM_FrameFloorPlainArray)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);

}  // namespace
