#include "game/core/framework/start_scene_loader.h"

#include "engine/core/engine.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "game/core/framework/app_root.h"

namespace rumpus::core {

void StartSceneLoader::Load(const nlohmann::json& fields, engine::LoadContext&) {
    engine::ReadField(fields, "defaultSceneToLoad", defaultSceneToLoad);
}

void StartSceneLoader::Awake() {
    if (AppRoot::Inited() || redirected_) return;
    auto& scenes = engine::Engine::Current().Scenes();
    // The first scene is open (or opening) already: loading it again would start it twice.
    if (scenes.IsLoaded(defaultSceneToLoad)) return;
    redirected_ = true;
    engine::Log::Warning("AppRoot has not initialized yet, loading " + defaultSceneToLoad);
    scenes.LoadSceneAsync(defaultSceneToLoad, engine::LoadSceneMode::Single);
}

}  // namespace rumpus::core
