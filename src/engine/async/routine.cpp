#include "engine/async/routine.h"

#include <algorithm>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

uint64_t CurrentFrame() { return Time::FrameCount(); }

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    // The child runs at once until its first wait, like a routine that is started.
    handle_.resume();
    if (handle_.done()) return false;
    auto& w = parent.promise().wait = detail::RoutineWait::Of(detail::RoutineWait::Kind::Child, CurrentFrame());
    w.child = handle_;
    return true;
}

void Routine::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().wait = detail::RoutineWait::Of(detail::RoutineWait::Kind::GameTime, CurrentFrame(), Time::GameTime() + seconds);
}

void WaitSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().wait =
        detail::RoutineWait::Of(detail::RoutineWait::Kind::RealTime, CurrentFrame(), Time::UnscaledTime() + seconds);
}

bool WaitFor::await_ready() const { return !operation || operation->IsDone(); }

RoutineRunner::~RoutineRunner() {
    for (auto& r : running_) r.handle.destroy();
    for (auto& r : started_) r.handle.destroy();
}

RoutineHandle RoutineRunner::Start(Routine routine, Ref<Object> owner, std::string origin) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const uint64_t id = nextId_++;
    Running r{id, h, owner, static_cast<bool>(owner.Id()), std::move(origin)};
    h.resume();
    if (h.done()) {
        Finish(r);
        return RoutineHandle(id);
    }
    (ticking_ ? started_ : running_).push_back(std::move(r));
    return RoutineHandle(id);
}

void RoutineRunner::Finish(Running& r) {
    if (r.handle.promise().error) LogException(r.origin.empty() ? "a routine" : r.origin, r.handle.promise().error);
    r.handle.destroy();
    r.handle = {};
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto* list : {&running_, &started_})
        for (auto& r : *list)
            if (r.id == handle.Id()) r.stopped = true;
    if (!ticking_) Sweep();
}

void RoutineRunner::Sweep() {
    for (auto& r : running_)
        if (r.stopped && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const Running& r) { return !r.handle; }),
                   running_.end());
}

void RoutineRunner::StopAllOf(Ref<Object> owner) {
    for (auto* list : {&running_, &started_})
        for (auto& r : *list)
            if (r.hasOwner && r.owner == owner) r.stopped = true;
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (auto* list : {&running_, &started_})
        for (auto& r : *list)
            if (r.id == handle.Id() && !r.stopped && r.handle) return true;
    return false;
}

bool RoutineRunner::Ready(const detail::RoutineWait& w) {
    using K = detail::RoutineWait::Kind;
    if (CurrentFrame() <= w.frame) return false;
    switch (w.kind) {
        case K::None:
        case K::NextFrame: return true;
        case K::GameTime: return Time::GameTime() >= w.until - 1e-9;
        case K::RealTime: return Time::UnscaledTime() >= w.until - 1e-9;
        case K::Predicate: return w.predicate();
        case K::Operation: return !w.operation || w.operation->IsDone();
        case K::Child: return false;
    }
    return true;
}

bool RoutineRunner::Step(Routine::Handle h) {
    auto& w = h.promise().wait;
    if (w.kind == detail::RoutineWait::Kind::Child) {
        auto child = Routine::Handle::from_address(w.child.address());
        if (!child.done() && !Step(child)) return false;
        // The child ended this frame: the parent goes on at once.
    } else if (!Ready(w)) {
        return false;
    }
    w = {};
    h.resume();
    return h.done();
}

void RoutineRunner::Tick() {
    ticking_ = true;
    for (auto& r : running_) {
        if (r.stopped || !r.handle) continue;
        if (r.hasOwner && !r.owner) {
            r.stopped = true;
            continue;
        }
        bool ended = false;
        try {
            ended = Step(r.handle);
        } catch (...) {
            // A wait predicate threw: the routine cannot go on.
            LogException(r.origin.empty() ? "a routine's wait" : r.origin, std::current_exception());
            r.stopped = true;
        }
        if (ended) Finish(r);
    }
    ticking_ = false;
    Sweep();
    for (auto& r : started_) running_.push_back(std::move(r));
    started_.clear();
}

}  // namespace engine
