/*
 * Wraps RunGame so that it can be called repeatedly in one process: leftover state is cleared, the
 * data folder and the options are put in place, the game runs, and the state is cleared again.
 */
#include "app/in_process_run.h"

#include "engine/core/application.h"
#include "engine/physics/layers.h"
#include "engine/prefs/prefs.h"
#include "game/core/framework/app_root.h"
#include "game/core/framework/start_scene_loader.h"

namespace rumpus::app {

namespace {

void ForgetTheLastRun() {
    engine::Application::ResetQuit();
    core::AppRoot::ResetForTesting();
    core::StartSceneLoader::ResetForTesting();
    engine::physics::Layers::Reset();
}

}  // namespace

int RunGameInProcess(const wiring::LaunchOptions& options, const std::filesystem::path& dataDir,
                     RunTotals* totals) {
    ForgetTheLastRun();
    // Set before the reload, which reads the preferences from this folder.
    engine::Application::SetPersistentDataPath(dataDir);
    engine::Prefs::Reload();
    // The game's modules read the options from here.
    wiring::LaunchOptions::Current() = options;
    const int exitCode = RunGame(wiring::LaunchOptions::Current(), totals);
    ForgetTheLastRun();
    return exitCode;
}

}  // namespace rumpus::app
