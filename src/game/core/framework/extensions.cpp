/*
 * Delays an action by one frame through a routine owned by the given component, whose object name
 * goes into the routine's label.
 */
#include "game/core/framework/extensions.h"

#include "engine/core/game_object.h"

namespace rumpus::core {
namespace {
// Takes the action by value, since the routine resumes after its caller has returned.
engine::Routine NextFrameThen(std::function<void()> action) {
    co_await engine::NextFrame{};
    if (action) action();
}
}  // namespace

void ExecuteInNextFrame(engine::RoutineRunner& routines, engine::Component& component,
                        std::function<void()> action) {
    routines.Start(NextFrameThen(std::move(action)), engine::Ref<engine::Object>(&component),
                   "the next-frame action of " + component.GetGameObject().Name());
}

}  // namespace rumpus::core
