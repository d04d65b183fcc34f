#include "game/wiring/flow/scene_commands.h"

#include "game/wiring/flow/scenes.h"

namespace rumpus::wiring {

void SwitchSceneCommand::Execute() {
    const bool block = BlockExecution();
    if (block) Retain();
    coroutines_->StartCoroutine(Switch(scenes_, Scene(), block ? this : nullptr));
}

engine::Routine SwitchSceneCommand::Switch(std::shared_ptr<engine::SceneManager> manager, std::string scene,
                                           ioc::Command* toRelease) {
    auto& scenes = *manager;
    // A snapshot of names, not of scenes: a scene that unloads meanwhile (the splash scene does,
    // on its own) must not be read after it is gone.
    for (const std::string& name : scenes.LoadedSceneNames()) {
        if (name == Scenes::Loader || name == Scenes::Splash || !scenes.IsLoaded(name)) continue;
        co_await engine::WaitFor{scenes.UnloadSceneAsync(name)};
    }
    auto load = scenes.LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
    while (!load->IsDone()) co_await engine::WaitSeconds{0.1};
    if (auto* loaded = scenes.GetSceneByName(scene)) scenes.SetActiveScene(*loaded);
    // Release may destroy the command: nothing of it is touched afterwards.
    if (toRelease) toRelease->Release();
}

std::string SwitchToGameCommand::Scene() const { return Scenes::Game; }
std::string StartGameSceneLoadingCommand::Scene() const { return Scenes::Game; }

void UnloadGameSceneCommand::Execute() {
    Retain();
    coroutines_->StartCoroutine(Unload());
}

engine::Routine UnloadGameSceneCommand::Unload() {
    co_await engine::WaitFor{scenes_->UnloadSceneAsync(Scenes::Game)};
    Release();
}

void WaitFrameCommand::Execute() {
    Retain();
    coroutines_->StartCoroutine(WaitAndRelease());
}

engine::Routine WaitFrameCommand::WaitAndRelease() {
    co_await engine::NextFrame{};
    Release();
}

}  // namespace rumpus::wiring
