#pragma once
// The per-frame scheduler on the root object: runs registered actions every frame and after
// every frame, and starts routines for services and commands.
#include <deque>
#include <mutex>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/framework/coroutine_provider.h"

namespace rumpus::core {

// The per-frame scheduler every service and command runs its frame work and routines on.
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
    // Listener ids are unique across events, so a handle names one action in either list.
    engine::Event<> updateActions_;
    engine::Event<> lateUpdateActions_;
    std::mutex queueMutex_;
    std::deque<engine::Routine> executionQueue_;
};

}  // namespace rumpus::core
