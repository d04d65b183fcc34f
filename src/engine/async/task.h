#pragma once
// Task<T>: an asynchronous step (C++20 coroutine). It starts running when called, may wait in
// real time (Delay), hop to the thread pool (SwitchToThreadPool) and back (SwitchToMainThread),
// and hands its result or exception to whoever co_awaits it. A main-thread awaiter is always
// resumed on the main thread. Forget(origin) lets a task run on its own; its exception is logged.
// A task dropped before it ends goes on too, and its exception is logged with the coroutine
// that made it.
//
// Tasks have no owner of their own: a wait whose continuation uses an object names it
// (Delay{0.5, this}), and ends in TaskCancelled when the object is gone by then.
#include <coroutine>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/async/main_thread.h"
#include "engine/core/ref.h"

namespace engine {

// Thrown from a wait whose owner was destroyed, or whose engine shut down, meanwhile. It unwinds
// the task (and whoever awaits it) without being logged as a fault.
class TaskCancelled : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace detail {

void LogTaskException(const std::string& origin, std::exception_ptr error);
void ResumeOnMainThread(std::coroutine_handle<> h);

// Where a task was made: the promise is built with these defaults inside the coroutine itself,
// so they name the coroutine function.
struct TaskSite {
    const char* function;
    const char* file;
    static TaskSite Here(const char* function = __builtin_FUNCTION(), const char* file = __builtin_FILE()) {
        return {function, file};
    }
    std::string Describe() const;
};

struct TaskPromiseBase {
    explicit TaskPromiseBase(TaskSite made) : site(made) {}
    TaskSite site;
    std::mutex mutex;
    bool done = false;
    bool forgotten = false;  // by Forget, or by dropping the task before it ended
    bool observed = false;
    int refs = 2;  // the Task object and the running body
    std::coroutine_handle<> continuation;
    bool continuationOnMain = false;
    std::exception_ptr error;
    std::string origin;

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Returns true when the caller must destroy the frame.
    bool Release() {
        std::lock_guard lock(mutex);
        return --refs == 0;
    }
};

template <typename Promise>
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
        auto& p = h.promise();
        std::coroutine_handle<> next;
        bool onMain = false;
        bool log = false;
        bool destroy = false;
        {
            std::lock_guard lock(p.mutex);
            p.done = true;
            next = p.continuation;
            onMain = p.continuationOnMain;
            log = p.forgotten && p.error && !next;
            destroy = --p.refs == 0;
        }
        if (log) LogTaskException(p.origin, p.error);
        if (destroy) {
            h.destroy();
            return std::noop_coroutine();
        }
        if (!next) return std::noop_coroutine();
        if (onMain && !MainThread::IsCurrent()) {
            ResumeOnMainThread(next);
            return std::noop_coroutine();
        }
        return next;
    }
    void await_resume() noexcept {}
};

}  // namespace detail

template <typename T = void>
class Task;

template <typename T>
struct TaskPromise : detail::TaskPromiseBase {
    TaskPromise(detail::TaskSite made = detail::TaskSite::Here()) : TaskPromiseBase(made) {}
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    detail::FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    template <typename U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct TaskPromise<void> : detail::TaskPromiseBase {
    TaskPromise(detail::TaskSite made = detail::TaskSite::Here()) : TaskPromiseBase(made) {}
    Task<void> get_return_object() noexcept;
    detail::FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
};

template <typename T>
class [[nodiscard]] Task {
  public:
    using promise_type = TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Drop();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Task() { Drop(); }

    bool IsDone() const {
        if (!handle_) return true;
        std::lock_guard lock(handle_.promise().mutex);
        return handle_.promise().done;
    }
    bool IsFaulted() const { return IsDone() && handle_ && handle_.promise().error; }

    // The result of a finished task; rethrows its exception.
    decltype(auto) Result() {
        auto& p = handle_.promise();
        p.observed = true;
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }

    // Lets the task run on its own; an exception it ends with is logged with the origin.
    void Forget(std::string origin) {
        if (!handle_) return;
        auto& p = handle_.promise();
        bool logNow = false;
        {
            std::lock_guard lock(p.mutex);
            p.origin = std::move(origin);
            p.forgotten = true;
            p.observed = true;
            logNow = p.done && p.error;
        }
        if (logNow) detail::LogTaskException(p.origin, p.error);
        Drop();
    }

    bool await_ready() const { return IsDone(); }
    bool await_suspend(std::coroutine_handle<> awaiting) {
        auto& p = handle_.promise();
        std::lock_guard lock(p.mutex);
        if (p.done) return false;
        p.continuation = awaiting;
        p.continuationOnMain = MainThread::IsCurrent();
        return true;
    }
    decltype(auto) await_resume() { return Result(); }

  private:
    // The body may still run: it then logs its exception itself when it ends.
    void Drop() {
        if (!handle_) return;
        auto h = std::exchange(handle_, {});
        auto& p = h.promise();
        bool unobserved;
        {
            std::lock_guard lock(p.mutex);
            unobserved = p.done && p.error && !p.observed && !p.forgotten;
            if (!p.done && !p.forgotten) {
                p.forgotten = true;
                p.origin = "a dropped task of " + p.site.Describe();
            }
        }
        if (unobserved)
            detail::LogTaskException("a task of " + p.site.Describe() + " nobody awaited", p.error);
        if (p.Release()) h.destroy();
    }
    Handle handle_;
};

template <typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(Task<T>::Handle::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(Task<void>::Handle::from_promise(*this));
}

// Waits in real (unscaled) time; zero or less resumes in the next frame. Resumes on the main thread.
// With an owner, the wait ends in TaskCancelled when the owner has been destroyed by then.
struct Delay {
    double seconds;
    Ref<Object> owner = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const;
};

// Continues on a worker of the shared thread pool.
struct SwitchToThreadPool {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Continues on the main thread at its next drain (at once when already there).
struct SwitchToMainThread {
    bool await_ready() const noexcept { return MainThread::IsCurrent(); }
    void await_suspend(std::coroutine_handle<> h) const { MainThread::ResumeLater(h); }
    void await_resume() const;
};

}  // namespace engine
