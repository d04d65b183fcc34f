#include "engine/async/task.h"

#include "engine/async/thread_pool.h"
#include "engine/core/engine.h"

namespace engine {
namespace detail {

void LogTaskException(const std::string& origin, std::exception_ptr error) {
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
    if (!MainThread::IsCurrent()) {
        MainThread::Post([h, seconds] { MainThread::ResumeAt(Engine::Current().Clock().Now() + seconds, h); });
        return;
    }
    MainThread::ResumeAt(Engine::Current().Clock().Now() + seconds, h);
}

void SwitchToThreadPool::await_suspend(std::coroutine_handle<> h) const {
    ThreadPool::Shared().Submit([h] { h.resume(); });
}

}  // namespace engine
