// Frame logic: one frame of 1,000 objects with three updating components each.
#include <benchmark/benchmark.h>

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

void BM_FrameOf1000ObjectsWith3Components(benchmark::State& state) {
    engine::Log::ClearSinks();
    engine::Engine engine;
    engine.Scenes().CreateScene("Bench");
    for (int i = 0; i < 1000; ++i) {
        auto& o = engine::GameObject::Create("Object");
        o.AddComponent<Spinner>();
        o.AddComponent<Bobber>();
        o.AddComponent<Counter>();
    }
    engine.Step();  // Start every component
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations() * 3000);
    engine::Log::ResetToDefault();
}
BENCHMARK(BM_FrameOf1000ObjectsWith3Components)->Unit(benchmark::kMicrosecond);

}  // namespace
