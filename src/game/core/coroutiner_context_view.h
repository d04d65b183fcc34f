#pragma once
// The per-frame scheduler on the root object: runs registered actions every frame and after
// every frame, and starts routines for services and commands.
#include <deque>
#include <mutex>
#include <vector>

#include "engine/core/component.h"
#include "game/core/coroutine_provider.h"

namespace rumpus::core {

class CoroutinerContextView : public engine::Component, public ICoroutineProvider {
  public:
    engine::RoutineHandle StartCoroutine(engine::Routine routine) override;
    void StopCoroutine(engine::RoutineHandle handle) override;
    ActionHandle PerformOnUpdate(std::function<void()> action) override;
    ActionHandle PerformOnLateUpdate(std::function<void()> action) override;
    void StopAction(ActionHandle handle) override;

    // Queues a routine from any thread; it starts on the main thread at the next per-frame pass.
    void QueueCoroutine(engine::Routine routine);
    // Runs the action after `delay` seconds of game time, or in the next frame when delay <= 0.
    engine::RoutineHandle DelayedInvoke(std::function<void()> action, double delay);

  protected:
    void Update() override;
    void LateUpdate() override;

  private:
    struct Action {
        ActionHandle handle;
        std::function<void()> action;
        bool stopped = false;
    };
    // A deque: adding during a pass keeps references to running actions valid.
    static void RunPass(std::deque<Action>& actions, const char* origin);

    std::deque<Action> updateActions_;
    std::deque<Action> lateUpdateActions_;
    uint64_t nextActionId_ = 1;
    std::mutex queueMutex_;
    std::deque<engine::Routine> executionQueue_;
};

}  // namespace rumpus::core
