#include "game/core/framework/extensions.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace rumpus::core {
namespace {
engine::Routine NextFrameThen(std::function<void()> action) {
    co_await engine::NextFrame{};
    if (action) action();
}
}  // namespace

void ExecuteInNextFrame(engine::Component& component, std::function<void()> action) {
    engine::Engine::Current().Routines().Start(
        NextFrameThen(std::move(action)), engine::Ref<engine::Object>(&component),
        "the next-frame action of " + component.GetGameObject().Name());
}

}  // namespace rumpus::core
