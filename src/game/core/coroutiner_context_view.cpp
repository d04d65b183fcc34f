/*
 * Keeps two lists of actions, run once per Update and LateUpdate, and starts routines on the
 * engine's runner with this component as their owner. Registering appends to a list and returns a
 * handle; StopAction only marks the entry, and RunPass removes it at the end of that list's next
 * pass. QueueCoroutine touches nothing but the mutex-guarded queue, which Update empties after its
 * actions have run.
 */
#include "game/core/coroutiner_context_view.h"

#include <algorithm>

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
    // Both lists draw ids from one counter, so a handle matches at most one action. Counting
    // starts at 1, which leaves 0 for the empty handle.
    ActionHandle h{nextActionId_++};
    updateActions_.push_back({h, std::move(action)});
    return h;
}

ActionHandle CoroutinerContextView::PerformOnLateUpdate(std::function<void()> action) {
    ActionHandle h{nextActionId_++};
    lateUpdateActions_.push_back({h, std::move(action)});
    return h;
}

void CoroutinerContextView::StopAction(ActionHandle handle) {
    // Marked, then swept after the pass, so a pass in progress keeps its indices.
    for (auto* list : {&updateActions_, &lateUpdateActions_})
        for (auto& a : *list)
            if (a.handle == handle) a.stopped = true;
}

void CoroutinerContextView::RunPass(std::deque<Action>& actions, const char* origin) {
    // Actions added during the pass wait for the next one; stopped ones are skipped.
    const size_t count = actions.size();
    for (size_t i = 0; i < count; ++i) {
        if (actions[i].stopped) continue;
        engine::InvokeGuarded(origin, actions[i].action);
    }
    // Erased only here, so an action that stops itself is not destroyed while its function is
    // still running.
    std::erase_if(actions, [](const Action& a) { return a.stopped; });
}

void CoroutinerContextView::Update() {
    RunPass(updateActions_, "a per-frame action");
    std::deque<engine::Routine> queued;
    {
        // Swapped out first: a routine that queues another must not wait on this lock.
        std::lock_guard lock(queueMutex_);
        queued.swap(executionQueue_);
    }
    // A routine queued while these start goes to the emptied executionQueue_ and waits for the
    // next Update.
    for (auto& routine : queued) StartCoroutine(std::move(routine));
}

void CoroutinerContextView::LateUpdate() { RunPass(lateUpdateActions_, "an after-frame action"); }

void CoroutinerContextView::QueueCoroutine(engine::Routine routine) {
    std::lock_guard lock(queueMutex_);
    executionQueue_.push_back(std::move(routine));
}

namespace {
// Parameters are taken by value so the coroutine keeps its own action across the wait.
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
