// Built by the tests, never linked: with ROUTINE_AWAITS_A_TASK_WAIT defined it must not compile.
#include "engine/async/routine.h"
#include "engine/async/task.h"

namespace {

engine::Routine Waits() {
#ifdef ROUTINE_AWAITS_A_TASK_WAIT
    co_await engine::Delay{0.5};
#else
    co_await engine::NextFrame{};
    co_await engine::WaitSeconds{0.5};
    co_await engine::WaitSecondsRealtime{0.5};
    co_await engine::WaitUntil{[] { return true; }};
    co_await engine::WaitFor{nullptr};
#endif
}

engine::Routine AwaitsAChild() { co_await Waits(); }

}  // namespace

void RoutineAwaitCompileCheck() { [[maybe_unused]] auto r = AwaitsAChild(); }
