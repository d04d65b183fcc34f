/*
 * Hands a starting component to the application context, then runs the subclass hook whether or
 * not a context was there, and has the context forget the component on destruction.
 */
#include "game/core/view.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "ioc/context.h"

namespace rumpus::core {

void View::Start() {
    if (auto* context = ioc::Context::First()) {
        context->InjectView(*this);
        injected_ = true;
    } else {
        engine::Log::Warning("View {} on '{}' started before the application context; it is not injected",
                             TypeName(), GetGameObject().Name());
    }
    ViewStarted();
}

void View::OnDestroy() {
    if (auto* context = ioc::Context::First()) context->ForgetView(*this);
}

}  // namespace rumpus::core
