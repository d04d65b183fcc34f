/*
 * Drives the start splash through a view that lives in a scene, not in the service. Init looks the
 * view up once and stores it, so it has to run while that view's scene is open and before Show or
 * Remove. Those two forward to the view, or run the callback themselves when there is none.
 */
#include "game/wiring/flow/splash.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace rumpus::wiring {

void SimpleSplash::Show(Callback onComplete, double) {
    GetGameObject().SetActive(true);
    // Calling an empty std::function throws, so a caller may pass no callback.
    if (onComplete) onComplete();
}

void SimpleSplash::Remove(Callback onComplete, double) {
    GetGameObject().SetActive(false);
    if (onComplete) onComplete();
}

void Splash::Init() {
    if (auto* view = engine::GameObject::FindFirstInScenes<SplashView>()) {
        view_ = view;
        view->Init();
        return;
    }
    engine::Log::Error("No splash view is open; the start goes on without a splash");
}

SplashView* Splash::ViewOrComplete(const Callback& onComplete, const char* what) {
    if (SplashView* view = view_.Get()) return view;
    // A missing view must not hold the start sequence for ever.
    engine::Log::Error("Splash {} without a splash view: completing at once", what);
    if (onComplete) onComplete();
    return nullptr;
}

void Splash::Show(Callback onComplete, double duration) {
    // The callback goes in by reference and is moved only once a view came back; moving it earlier
    // could leave ViewOrComplete nothing to call.
    if (auto* view = ViewOrComplete(onComplete, "show")) view->Show(std::move(onComplete), duration);
}

void Splash::Remove(Callback onComplete, double duration) {
    if (auto* view = ViewOrComplete(onComplete, "remove")) view->Remove(std::move(onComplete), duration);
}

}  // namespace rumpus::wiring
