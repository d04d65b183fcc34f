// UI rectangles: one lookup at the bottom of a chain of nested elements, per nesting level.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {

void BM_RectLookupPerNestingLevel(benchmark::State& state) {
    const auto depth = state.range(0);
    engine::Log::ClearSinks();
    engine::render::Screen::SetSize(720, 1280);
    {
        // The inner scope destroys the engine before the log sinks are restored below.
        engine::Engine engine;
        engine.Scenes().CreateScene("Bench");
        auto* parent = &engine::GameObject::Create("Canvas");
        parent->AddComponent<engine::ui::RectTransform>();
        parent->AddComponent<engine::ui::Canvas>();
        engine::ui::RectTransform* leaf = nullptr;
        // Each new object becomes the parent of the next, so leaf ends as the deepest one. The
        // depth must be at least 1, or leaf stays null and the timed loop dereferences it.
        for (int64_t i = 0; i < depth; ++i) {
            parent = &engine::GameObject::Create("Level", &parent->GetTransform());
            leaf = &parent->AddComponent<engine::ui::RectTransform>();
            leaf->anchorMin = {0, 0};
            leaf->anchorMax = {1, 1};
            leaf->sizeDelta = {-2, -2};
        }
        glm::vec2 corners[4];
        for (auto _ : state) {
            leaf->GetWorldCorners(corners);
            benchmark::DoNotOptimize(corners);
        }
    }
    // kIsRate divides the count by the elapsed time and kInvert flips the result, giving time per
    // level: 1000 lookups at depth 8 taking 16 µs come to 16 µs / 8000 = 2 ns.
    state.counters["per_level"] =
        benchmark::Counter(static_cast<double>(state.iterations() * depth),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Log::ResetToDefault();
}
BENCHMARK(BM_RectLookupPerNestingLevel)->Arg(4)->Arg(8)->Arg(16)->Arg(100)->Arg(1000);

}  // namespace
