// Start-up: from process start to the game scene, headless (the whole program, as a player
// starts it), and the same start inside one process without the process cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "game/core/framework/app_root.h"
#include "game/core/framework/module_hooks.h"
#include "game/core/framework/start_scene_loader.h"

namespace {

#ifdef RUMPUS_EXE
void BM_HeadlessProcessStartToGameScene(benchmark::State& state) {
    // Thirty frames cover the start sequence (it ends in about fifteen) on the simulated clock.
    const std::string command =
        std::string(RUMPUS_EXE) + " --headless --frames 30 --data-dir /tmp/rumpus-bench-data 2>/dev/null";
    for (auto _ : state) {
        FILE* p = popen(command.c_str(), "r");
        if (!p || pclose(p) != 0) state.SkipWithError("the program did not reach the game scene");
    }
}
BENCHMARK(BM_HeadlessProcessStartToGameScene)->Unit(benchmark::kMillisecond)->Iterations(20);
#endif

void BM_InProcessStartToGameScene(benchmark::State& state) {
    engine::Log::ClearSinks();
    engine::Application::SetPersistentDataPath("/tmp/rumpus-bench-data");
    rumpus::core::RegisterGameComponents();
    for (auto _ : state) {
        rumpus::core::AppRoot::ResetForTesting();
        rumpus::core::StartSceneLoader::ResetForTesting();
        engine::Engine engine;
        engine.Scenes().LoadScene("Splash");
        bool reached = engine.RunUntil(
            [&] {
                auto* active = engine.Scenes().ActiveScene();
                // The start sequence ends by hiding the splash view.
                return active && active->Name() == "Game" && !engine.Scenes().IsLoaded("Splash") &&
                       engine::GameObject::Find("Splash") == nullptr;
            },
            600);
        if (!reached) state.SkipWithError("the game scene was not reached");
        state.counters["frames"] = static_cast<double>(engine::Time::FrameCount());
    }
    engine::Log::ResetToDefault();
}
BENCHMARK(BM_InProcessStartToGameScene)->Unit(benchmark::kMillisecond);

}  // namespace
