#pragma once
// Per-frame scheduling for code that is not itself a scene object (commands and services).
#include <cstdint>
#include <functional>

#include "engine/async/routine.h"

namespace rumpus::core {

// Identifies one registered action; stopping goes through it, never through function equality.
struct ActionHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const ActionHandle&) const = default;
};

class ICoroutineProvider {
  public:
    virtual ~ICoroutineProvider() = default;
    // Runs the routine at once until its first wait, then once per frame, on the root object.
    virtual engine::RoutineHandle StartCoroutine(engine::Routine routine) = 0;
    virtual void StopCoroutine(engine::RoutineHandle handle) = 0;
    virtual ActionHandle PerformOnUpdate(std::function<void()> action) = 0;
    virtual ActionHandle PerformOnLateUpdate(std::function<void()> action) = 0;
    // Removes the action from both lists.
    virtual void StopAction(ActionHandle handle) = 0;
};

}  // namespace rumpus::core
