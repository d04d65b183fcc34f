/*
 * Hands per-frame work to two engine events and routines to the engine's runner, with this
 * component as their owner. The listener id an event returns serves as the action's handle.
 * Routines from other threads go through the mutex-guarded executionQueue_, which Update empties.
 */
#include "game/core/framework/coroutiner_context_view.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace rumpus::core {

engine::RoutineHandle CoroutinerContextView::StartCoroutine(engine::Routine routine) {
    return engine::Engine::Current().Routines().Start(std::move(routine), engine::Ref<engine::Object>(this),
                                                      "a routine of " + GetGameObject().Name());
}

void CoroutinerContextView::StopCoroutine(engine::RoutineHandle handle) {
    engine::Engine::Current().Routines().Stop(handle);
}

ActionHandle CoroutinerContextView::PerformOnUpdate(std::function<void()> action) {
    return ActionHandle{updateActions_.AddListener(std::move(action))};
}

ActionHandle CoroutinerContextView::PerformOnLateUpdate(std::function<void()> action) {
    return ActionHandle{lateUpdateActions_.AddListener(std::move(action))};
}

void CoroutinerContextView::StopAction(ActionHandle handle) {
    // The handle does not say which event it came from, so both are asked; since ids are unique
    // across events, no other action is hit.
    updateActions_.RemoveListener(handle.id);
    lateUpdateActions_.RemoveListener(handle.id);
}

void CoroutinerContextView::Update() {
    // Raised before the queue is taken, so a routine that one of these actions queues starts in
    // this same Update.
    updateActions_.Raise("a per-frame action");
    std::deque<engine::Routine> queued;
    {
        // Swapped out first: a routine that queues another must not wait on this lock.
        std::lock_guard lock(queueMutex_);
        queued.swap(executionQueue_);
    }
    for (auto& routine : queued) StartCoroutine(std::move(routine));
}

void CoroutinerContextView::LateUpdate() { lateUpdateActions_.Raise("an after-frame action"); }

void CoroutinerContextView::QueueCoroutine(engine::Routine routine) {
    std::lock_guard lock(queueMutex_);
    executionQueue_.push_back(std::move(routine));
}

namespace {
// By-value parameters live in the coroutine's frame, so the action outlasts the DelayedInvoke call
// that passed it.
engine::Routine InvokeAfter(std::function<void()> action, double delay) {
    if (delay > 0)
        co_await engine::WaitSeconds{delay};
    else
        co_await engine::NextFrame{};
    if (action) action();
}
}  // namespace

engine::RoutineHandle CoroutinerContextView::DelayedInvoke(std::function<void()> action, double delay) {
    return StartCoroutine(InvokeAfter(std::move(action), delay));
}

}  // namespace rumpus::core
