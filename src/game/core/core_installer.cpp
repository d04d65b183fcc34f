#include "game/core/core_installer.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/log/log.h"
#include "engine/nav/nav_baker.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween_manager.h"
#include "game/core/framework/app_root.h"
#include "game/core/framework/start_scene_loader.h"
#include "game/core/framework/universal_user_id_storage.h"
#include "game/core/helpers/bump.h"
#include "game/core/helpers/physics_relays.h"
#include "game/core/helpers/version_indicator.h"
#include "game/core/helpers/wander_around.h"

namespace rumpus::core {

namespace {
// The project's layer names and the pairs that never touch, read once at start (without a table
// every layer collides with every other).
void LoadPhysicsLayers() {
    const char* path = "Settings/PhysicsLayers";
    try {
        engine::physics::Layers::Reset();
        if (auto table = engine::Resources::LoadJson(path)) engine::physics::Layers::Load(*table);
    } catch (const std::exception& e) {
        engine::Log::Error("The physics layer table {} cannot be read: {}", path, e.what());
    }
}
// The container does not own what it is handed here: the engine does, and outlives the context.
template <class T>
std::shared_ptr<T> Borrowed(T& service) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &service);
}
}  // namespace

void BindEngineServices(ioc::Injector& binder) {
    if (!engine::Engine::HasCurrent()) return;
    auto& engine = engine::Engine::Current();
    binder.Bind<engine::SceneManager>().ToValue(Borrowed(engine.Scenes()));
    binder.Bind<engine::RoutineRunner>().ToValue(Borrowed(engine.Routines()));
    binder.Bind<engine::IClock>().ToValue(Borrowed(engine.Clock()));
    binder.Bind<engine::tween::TweenManager>().ToValue(Borrowed(engine::tween::TweenManager::Current()));
    // A scene looked at on its own may run without a physics world: then none is bound.
    if (auto* physics = engine::physics::PhysicsSystem::Current())
        binder.Bind<engine::physics::PhysicsSystem>().ToValue(Borrowed(*physics));
}

void CoreInstaller::RegisterComponents() {
    using engine::Registry;
    // The physics server's scene components come with the game's core: every scene may use them.
    engine::physics::RegisterComponents();
    engine::nav::RegisterComponents();
    Registry::Register<AppRoot>("AppRoot");
    Registry::Register<StartSceneLoader>("StartSceneLoader");
    Registry::Register<WanderAround>("WanderAround");
    Registry::Register<Bump>("Bump");
    Registry::Register<TriggerSource>("TriggerSource");
    Registry::Register<CollisionSource>("CollisionSource");
    Registry::Register<VersionIndicator>("VersionIndicator");
}

void CoreInstaller::ExecuteAfterBind() {
    LoadPhysicsLayers();
    BindEngineServices(*InjectionBinder);
    InjectionBinder->Bind<IUniversalUserIdStorage>().To<PlayerPrefsUniversalUserIdStorage>().AsSingleton();
}

}  // namespace rumpus::core
