/*
 * Starts the application from the first root: it builds the AppContext from the chosen catalog and
 * starts it, and a std::exception on the way ends in Quit(1). The catalog choice and inited_ are
 * shared by the whole process, so UseCatalog takes effect only when called before Start.
 */
#include "game/core/framework/app_root.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace rumpus::core {
namespace {

struct CatalogChoice {
    std::function<std::vector<ModuleEntry>()> catalog = GameModuleCatalog;
    BuildType build = CurrentBuildType();
};

CatalogChoice& Choice() {
    static CatalogChoice choice;
    return choice;
}

}  // namespace

AppRoot::~AppRoot() = default;

void AppRoot::UseCatalog(std::function<std::vector<ModuleEntry>()> catalog, BuildType build) {
    Choice() = {std::move(catalog), build};
}

void AppRoot::ResetForTesting() {
    inited_ = false;
    Choice() = {};
}

void AppRoot::Start() {
    if (inited_) {
        engine::Log::Warning("A second AppRoot on '{}' is ignored: the application has started already",
                             GetGameObject().Name());
        return;
    }
    engine::Application::SetRunInBackground(true);
    engine::Application::SetTargetFrameRate(60);
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    try {
        context_ = std::make_unique<AppContext>(*this, Choice().catalog(), Choice().build);
        // Set before the context starts, so a failed start still blocks a second root; if the
        // AppContext constructor throws, it stays false.
        inited_ = true;
        context_->Start();
    } catch (const std::exception& e) {
        engine::Log::Error("Start-up failed: {}", e.what());
        engine::Application::Quit(1);
    }
}

}  // namespace rumpus::core
