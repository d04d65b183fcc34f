#pragma once
// Routine: a per-frame coroutine in game time. It runs at once until its first wait, then is
// resumed by the RoutineRunner once per frame (Routines stage) when its wait is over. It stops
// when its owner is destroyed or when stopped through its handle; an exception stops it and is
// logged with its origin.
//
//   engine::Routine Blink(Ref<GameObject> o) {
//       for (;;) { o->SetActive(!o->ActiveSelf()); co_await engine::WaitSeconds{0.5}; }
//   }
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class AsyncOperation;
class Routine;
uint64_t CurrentFrame();

namespace detail {
struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Predicate, Child, Operation } kind = Kind::None;
    double until = 0.0;
    uint64_t frame = 0;  // the frame the wait began in: every wait lasts into a later frame
    std::function<bool()> predicate;
    std::coroutine_handle<> child;
    std::shared_ptr<AsyncOperation> operation;

    static RoutineWait Of(Kind kind, uint64_t frame, double until = 0.0) {
        RoutineWait w;
        w.kind = kind;
        w.frame = frame;
        w.until = until;
        return w;
    }
};
// A routine is resumed only by its runner, once per frame. An awaitable that resumes the
// coroutine on its own (a task, a real-time Delay, a thread hop) would resume it a second time,
// from a timer or another thread, after the runner already did: a routine accepts only the
// waits below, which leave the resuming to the runner.
template <class Promise, class A>
concept RunnerResumed = requires(A& a, std::coroutine_handle<Promise> h) {
    a.await_suspend(h);
}
&&!requires(A & a, std::coroutine_handle<> h) { a.await_suspend(h); };
}  // namespace detail

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        detail::RoutineWait wait;
        std::exception_ptr error;
        std::coroutine_handle<> parent;  // set when awaited by another routine
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        template <class A>
        A&& await_transform(A&& awaitable) noexcept {
            static_assert(
                detail::RunnerResumed<promise_type, std::remove_cvref_t<A>>,
                "a routine can only co_await NextFrame, WaitSeconds, WaitSecondsRealtime, WaitUntil, "
                "WaitFor or another Routine; wait for a task with WaitUntil on its IsDone()");
            return std::forward<A>(awaitable);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child: the parent goes on when the child has finished.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume();

  private:
    Handle handle_;
};

// Waits: co_await one of these inside a Routine.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = detail::RoutineWait::Of(detail::RoutineWait::Kind::NextFrame, CurrentFrame());
    }
    void await_resume() const noexcept {}
};
struct WaitSeconds {  // game time: stretches under slow motion
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct WaitSecondsRealtime {  // unscaled time
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
// Awaitables holding non-trivial members have constructors: GCC 12 destroys a brace-initialised
// aggregate temporary in a co_await expression twice.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        auto& w = h.promise().wait =
            detail::RoutineWait::Of(detail::RoutineWait::Kind::Predicate, CurrentFrame());
        w.predicate = condition;
    }
    void await_resume() const noexcept {}
};
struct WaitFor {  // a scene load or unload
    explicit WaitFor(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        auto& w = h.promise().wait =
            detail::RoutineWait::Of(detail::RoutineWait::Kind::Operation, CurrentFrame());
        w.operation = operation;
    }
    void await_resume() const noexcept {}
};

class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

  private:
    uint64_t id_ = 0;
};

class RoutineRunner {
  public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine until its first wait; it then belongs to the runner (and dies with owner).
    RoutineHandle Start(Routine routine, Ref<Object> owner, std::string origin);
    void Stop(RoutineHandle handle);
    void StopAllOf(Ref<Object> owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const { return places_.size(); }

    // Resumes every routine whose wait is over; called once per frame.
    void Tick();

  private:
    struct Running {
        uint64_t id;
        Routine::Handle handle;
        Ref<Object> owner;
        bool hasOwner;
        std::string origin;
        bool stopped = false;
    };
    struct Place {
        bool started;  // in started_ rather than running_
        size_t index;
    };
    // Resumes the routine (or the child it waits on) when its wait is over; true when it ended.
    static bool Step(Routine::Handle h);
    static bool Ready(const detail::RoutineWait& wait);
    Running* Find(uint64_t id);
    void Finish(Running& r);
    void Free(Running& r);  // destroys the frame and forgets the id
    void Sweep();           // drops freed and stopped entries, keeping the order of the rest
    uint64_t nextId_ = 1;
    std::vector<Running> running_;
    std::vector<Running> started_;  // started during a tick: join after it
    // Where each live routine's entry is, so that stopping one costs no search.
    std::unordered_map<uint64_t, Place> places_;
    bool ticking_ = false;
};

}  // namespace engine
