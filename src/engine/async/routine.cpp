/*
 * Runs coroutines step by step, frame after frame. A wait suspends its coroutine by writing a
 * RoutineWait into the promise; Tick later walks running_, and Step reads that record and resumes
 * the coroutine once Ready agrees. Start runs a routine to its first wait and files it, in
 * started_ during a tick so that the walk over running_ is not disturbed. places_ holds the ids
 * that still count as running: a stopped routine's id leaves it at once, while its frame may live
 * on until Sweep.
 */
#include "engine/async/routine.h"

#include <algorithm>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/log/guarded_call.h"

namespace engine {

uint64_t CurrentFrame() { return Time::FrameCount(); }

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    // The child runs at once until its first wait, like a routine that is started.
    handle_.resume();
    if (handle_.done()) return false;
    auto& w = parent.promise().wait =
        detail::RoutineWait::Of(detail::RoutineWait::Kind::Child, CurrentFrame());
    w.child = handle_;
    return true;
}

void Routine::await_resume() {
    // A child's exception comes out of the parent's co_await; uncaught, it climbs to the outermost
    // routine, where Finish logs it.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().wait = detail::RoutineWait::Of(detail::RoutineWait::Kind::GameTime, CurrentFrame(),
                                               Time::GameTime() + seconds);
}

void WaitSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().wait = detail::RoutineWait::Of(detail::RoutineWait::Kind::RealTime, CurrentFrame(),
                                               Time::UnscaledTime() + seconds);
}

bool WaitFor::await_ready() const { return !operation || operation->IsDone(); }

RoutineRunner::~RoutineRunner() {
    for (auto* list : {&running_, &started_})
        for (auto& r : *list)
            if (r.handle) r.handle.destroy();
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
    // Chosen and measured after the resume, since the body may have started routines of its own,
    // which were added to the list first.
    auto& list = ticking_ ? started_ : running_;
    places_[id] = Place{ticking_, list.size()};
    list.push_back(std::move(r));
    return RoutineHandle(id);
}

RoutineRunner::Running* RoutineRunner::Find(uint64_t id) {
    auto it = places_.find(id);
    if (it == places_.end()) return nullptr;
    return &(it->second.started ? started_ : running_)[it->second.index];
}

void RoutineRunner::Free(Running& r) {
    if (r.handle) r.handle.destroy();
    r.handle = {};
    places_.erase(r.id);
}

void RoutineRunner::Finish(Running& r) {
    if (r.handle.promise().error)
        LogException(r.origin.empty() ? "a routine" : r.origin, r.handle.promise().error);
    Free(r);
}

void RoutineRunner::Stop(RoutineHandle handle) {
    Running* r = Find(handle.Id());
    if (!r) return;
    // Inside a tick the frame may be the one running: it is freed after the tick.
    if (ticking_) {
        r->stopped = true;
        places_.erase(r->id);
    } else {
        Free(*r);  // its entry goes at the next sweep
    }
}

// Compacts running_ in place and corrects the index of each entry it keeps: with A, B and C where
// B was freed, C moves to slot 1 and places_ records 1 for it.
void RoutineRunner::Sweep() {
    size_t kept = 0;
    for (size_t i = 0; i < running_.size(); ++i) {
        Running& r = running_[i];
        if (r.stopped && r.handle) Free(r);
        if (!r.handle) continue;
        if (kept != i) running_[kept] = std::move(r);
        places_[running_[kept].id].index = kept;
        ++kept;
    }
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(kept), running_.end());
}

void RoutineRunner::StopAllOf(Ref<Object> owner) {
    for (auto* list : {&running_, &started_})
        for (auto& r : *list)
            if (r.handle && r.hasOwner && r.owner == owner) {
                // Only marked here, in or out of a tick: the frame is destroyed at the end of the
                // current or next Tick.
                r.stopped = true;
                places_.erase(r.id);
            }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const { return places_.count(handle.Id()) > 0; }

bool RoutineRunner::Ready(const detail::RoutineWait& w) {
    using K = detail::RoutineWait::Kind;
    // A wait begun in frame 7 can end in frame 8 at the earliest, even one of zero seconds.
    if (CurrentFrame() <= w.frame) return false;
    switch (w.kind) {
        case K::None:
        case K::NextFrame:
            return true;
        case K::GameTime:
            // The tolerance absorbs rounding in summed times: ten steps of 0.1 add up to just
            // under 1.0 and still end a wait until 1.0.
            return Time::GameTime() >= w.until - 1e-9;
        case K::RealTime:
            return Time::UnscaledTime() >= w.until - 1e-9;
        case K::Predicate:
            return w.predicate();
        case K::Operation:
            return !w.operation || w.operation->IsDone();
        case K::Child:
            return false;
    }
    return true;
}

// Descends to the innermost child, whose wait alone decides. If that child ends, each parent up
// the chain is resumed in the same frame until one waits again.
bool RoutineRunner::Step(Routine::Handle h) {
    auto& w = h.promise().wait;
    if (w.kind == detail::RoutineWait::Kind::Child) {
        auto child = Routine::Handle::from_address(w.child.address());
        if (!child.done() && !Step(child)) return false;
        // The child ended this frame: the parent goes on at once.
    } else if (!Ready(w)) {
        return false;
    }
    // Cleared before the resume, because the body writes its next wait into this same record.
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
            places_.erase(r.id);
            continue;
        }
        bool ended = false;
        try {
            ended = Step(r.handle);
        } catch (...) {
            // A wait predicate threw: the routine cannot go on.
            LogException(r.origin.empty() ? "a routine's wait" : r.origin, std::current_exception());
            r.stopped = true;
            places_.erase(r.id);
        }
        if (ended) Finish(r);
    }
    ticking_ = false;
    Sweep();
    // Joined only after Sweep, so running_.size() is the slot the entry keeps until a later sweep.
    for (auto& r : started_) {
        if (r.stopped) Free(r);
        if (!r.handle) continue;
        places_[r.id] = Place{false, running_.size()};
        running_.push_back(std::move(r));
    }
    started_.clear();
}

}  // namespace engine
