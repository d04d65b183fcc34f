/*
 * Ties a view to the first context: Start() hands it over for injection, PostConstruct() runs its
 * start work and OnDestroy() has the context forget it.
 */
#include "game/core/framework/view.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "ioc/context.h"

namespace rumpus::core {

bool HasViewContext() { return ioc::Context::First() != nullptr; }

void View::Start() {
    auto* context = ioc::Context::First();
    if (!context) {
        // Its injected members would stay null: starting it would only fail further on.
        engine::Log::Warning(
            "View {} on '{}' started before the application context; it is not injected and does not start",
            TypeName(), GetGameObject().Name());
        return;
    }
    context->InjectView(*this);
}

void View::PostConstruct() {
    if (injected_) return;
    // Set before ViewStarted(), so Injected() is already true there and a repeated call cannot
    // start the view twice.
    injected_ = true;
    ViewStarted();
}

void View::OnDestroy() {
    if (auto* context = ioc::Context::First()) context->ForgetView(*this);
}

}  // namespace rumpus::core
