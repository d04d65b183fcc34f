/*
 * Handles two scene hand-overs. The first scene opens the loader and is then unloaded; the game
 * scene makes itself active and announces itself through GameSceneLoaded, which releases the
 * actions queued in GameStartedAwaiter.
 */
#include "game/wiring/flow/game_scene_checker.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/core/framework/extensions.h"
#include "game/wiring/flow/scenes.h"

namespace rumpus::wiring {

void GameSceneChecker::ViewStarted() {
    auto& scenes = *scenes_;
    if (auto* game = scenes.GetSceneByName(Scenes::Game)) scenes.SetActiveScene(*game);
    if (!gameSceneLoaded_) {
        engine::Log::Error(
            "GameSceneChecker has no GameSceneLoaded signal: the game scene was opened without the "
            "application");
        return;
    }
    // The lambda holds its own share of the signal, so it does not reach through this component a
    // frame later.
    auto signal = gameSceneLoaded_;
    core::ExecuteInNextFrame(*routines_, *this, [signal] { signal->Dispatch(); });
}

namespace {
engine::Routine OpenLoader() {
    co_await engine::NextFrame{};
    auto& scenes = engine::Engine::Current().Scenes();
    // Awaited before the unload below, so the splash scene stays until the loader scene is in
    // place.
    co_await engine::WaitFor{scenes.LoadSceneAsync(Scenes::Loader, engine::LoadSceneMode::Additive)};
    scenes.UnloadSceneAsync(Scenes::Splash);
}
}  // namespace

void InitialSplash::Start() {
    // Owned by the engine, not this object: the routine outlives the scene it unloads.
    engine::Engine::Current().Routines().Start(OpenLoader(), nullptr, "InitialSplash");
}

}  // namespace rumpus::wiring
