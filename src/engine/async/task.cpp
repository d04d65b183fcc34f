/*
 * Connects tasks to the main-thread queue, the thread pool and the log. Each wait hands the
 * coroutine's handle to one of the first two, which resumes it later. Waits that return to the
 * main thread check for cancellation on resuming, and the TaskCancelled they throw is left out of
 * the log.
 */
#include "engine/async/task.h"

#include <filesystem>

#include "engine/async/thread_pool.h"
#include "engine/core/engine.h"
#include "engine/log/guarded_call.h"

namespace engine {
namespace detail {

std::string TaskSite::Describe() const {
    // Only the last part of the path is kept: Load in src/game/save.cpp reads "Load (save.cpp)".
    return std::string(function ? function : "?") + " (" +
           std::filesystem::path(file ? file : "?").filename().string() + ")";
}

void LogTaskException(const std::string& origin, std::exception_ptr error) {
    // A cancellation is the task's owner going away, not a fault.
    try {
        std::rethrow_exception(error);
    } catch (const TaskCancelled&) {
        return;
    } catch (...) {
    }
    LogException(origin.empty() ? "a task" : origin, error);
}

void ResumeOnMainThread(std::coroutine_handle<> h) { MainThread::ResumeLater(h); }

}  // namespace detail

void Delay::await_suspend(std::coroutine_handle<> h) const {
    if (seconds <= 0.0 || !Engine::HasCurrent()) {
        MainThread::ResumeLater(h);
        return;
    }
    // The clock belongs to the main thread: from a worker, the wait starts once back there.
    double seconds = this->seconds;
    // A 0.5 second delay posted at 10.0 and drained when the clock reads 10.02 ends at 10.52.
    if (!MainThread::IsCurrent()) {
        MainThread::Post(
            [h, seconds] { MainThread::ResumeAt(Engine::Current().Clock().Now() + seconds, h); });
        return;
    }
    MainThread::ResumeAt(Engine::Current().Clock().Now() + seconds, h);
}

void Delay::await_resume() const {
    if (MainThread::Cancelling()) throw TaskCancelled("the engine shut down during a delay");
    // A delay made without an owner has no id to check, so this never cancels it.
    if (owner.Id() && !owner) throw TaskCancelled("the owner of a delay was destroyed");
}

void SwitchToMainThread::await_resume() const {
    if (MainThread::Cancelling()) throw TaskCancelled("the engine shut down before the task was back");
}

void SwitchToThreadPool::await_suspend(std::coroutine_handle<> h) const {
    ThreadPool::Shared().Submit([h] { h.resume(); });
}

}  // namespace engine
