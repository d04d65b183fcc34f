// Scaling sweeps of the object core: hierarchy searches, destroying and creating objects, and
// transform updates, each at 100 / 1k / 10k items with the cost per item as a counter. A flat
// per_item column across a sweep is the goal.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace {

using engine::GameObject;

struct Marker : engine::Component {};

void PerItem(benchmark::State& state, int64_t itemsPerIteration) {
    const auto items = static_cast<double>(state.iterations() * itemsPerIteration);
    state.counters["per_item"] =
        benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// An engine with one scene and no log output, for the length of one benchmark.
struct Bed {
    Bed() {
        engine::Log::ClearSinks();
        engine.Scenes().CreateScene("Bench");
    }
    ~Bed() { engine::Log::ResetToDefault(); }
    engine::Engine engine;
};

// A chain of n objects, each the child of the one before; returns the deepest.
GameObject& Chain(int n) {
    GameObject* last = &GameObject::Create("Link");
    for (int i = 1; i < n; ++i) last = &GameObject::Create("Link", &last->GetTransform());
    return *last;
}

void BM_GetComponentsInChildrenOfChain(benchmark::State& state) {
    Bed bed;
    const int n = static_cast<int>(state.range(0));
    GameObject& leaf = Chain(n);
    leaf.AddComponent<Marker>();
    GameObject& root = leaf.GetTransform().Root().GetGameObject();
    for (auto _ : state) benchmark::DoNotOptimize(root.GetComponentsInChildren<Marker>());
    PerItem(state, n);
}
BENCHMARK(BM_GetComponentsInChildrenOfChain)->Arg(100)->Arg(1000)->Arg(10000);

void BM_FindInChain(benchmark::State& state) {
    Bed bed;
    const int n = static_cast<int>(state.range(0));
    Chain(n).SetName("Target");
    for (auto _ : state) benchmark::DoNotOptimize(GameObject::Find("Target"));
    PerItem(state, n);
}
BENCHMARK(BM_FindInChain)->Arg(100)->Arg(1000)->Arg(10000);

// Destroys n objects in one frame: the children of one surviving parent, or roots of the scene.
void DestroyMany(benchmark::State& state, bool siblings) {
    Bed bed;
    const int n = static_cast<int>(state.range(0));
    GameObject& parent = GameObject::Create("Parent");
    std::vector<GameObject*> made(static_cast<size_t>(n));
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& o : made) o = &GameObject::Create("Item", siblings ? &parent.GetTransform() : nullptr);
        state.ResumeTiming();
        for (auto* o : made) GameObject::Destroy(*o);
        bed.engine.GetWorld().FlushDestroys();
    }
    PerItem(state, n);
}
void BM_DestroySiblings(benchmark::State& state) { DestroyMany(state, true); }
void BM_DestroySceneRoots(benchmark::State& state) { DestroyMany(state, false); }
BENCHMARK(BM_DestroySiblings)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_DestroySceneRoots)->Arg(100)->Arg(1000)->Arg(10000);

// One object created and one destroyed per pass in a scene of n objects: the cost should not
// depend on how many others there are.
void BM_DestroyOneInAScene(benchmark::State& state) {
    Bed bed;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("Resident").AddComponent<Marker>();
    for (auto _ : state) {
        GameObject::Destroy(GameObject::Create("Visitor"));
        bed.engine.GetWorld().FlushDestroys();
    }
    state.counters["scene_objects"] = static_cast<double>(n);
}
BENCHMARK(BM_DestroyOneInAScene)->Arg(100)->Arg(1000)->Arg(10000);

// n short-lived objects with a component made and destroyed every frame.
void BM_CreateAndDestroyPerFrame(benchmark::State& state) {
    Bed bed;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            GameObject::Destroy(GameObject::Create("Spark").AddComponent<Marker>().GetGameObject());
        bed.engine.Step();
    }
    PerItem(state, n);
}
BENCHMARK(BM_CreateAndDestroyPerFrame)->Arg(100)->Arg(1000)->Arg(10000);

// Moves a root with n children again and again with nothing read in between.
void BM_MoveRootOfChildren(benchmark::State& state) {
    Bed bed;
    const int n = static_cast<int>(state.range(0));
    GameObject& root = GameObject::Create("Root");
    for (int i = 0; i < n; ++i) GameObject::Create("Child", &root.GetTransform());
    float x = 0.0f;
    for (auto _ : state) root.GetTransform().SetLocalPosition({x += 1.0f, 0.0f, 0.0f});
    state.counters["children"] = static_cast<double>(n);
}
BENCHMARK(BM_MoveRootOfChildren)->Arg(100)->Arg(1000)->Arg(10000);

// World rotation of the deepest object of a chain of depth n, read many times per change.
void BM_WorldRotationAtDepth(benchmark::State& state) {
    Bed bed;
    const int n = static_cast<int>(state.range(0));
    GameObject& leaf = Chain(n);
    for (auto* t = &leaf.GetTransform(); t; t = t->Parent()) t->SetLocalEulerAngles({0.0f, 1.0f, 0.0f});
    for (auto _ : state) benchmark::DoNotOptimize(leaf.GetTransform().Rotation());
    state.counters["depth"] = static_cast<double>(n);
}
BENCHMARK(BM_WorldRotationAtDepth)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
