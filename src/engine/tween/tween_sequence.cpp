// The sequence timeline: placing items and playing them forwards and backwards.
#include <algorithm>

#include "engine/log/guarded_call.h"
#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_record.h"

namespace engine::tween {

TweenManager::Record* TweenManager::Attachable(Record& sequence, const Tween& child) {
    if (sequence.started) {
        Log::Warning("A sequence that has started cannot be extended");
        return nullptr;
    }
    Record* c = Find(child);
    if (!c) return nullptr;  // killed tweens and other managers' tweens are left out
    if (c == &sequence || c->parent != 0 || c->started) {
        Log::Warning("A tween can join one sequence, before it starts, and never its own");
        return nullptr;
    }
    for (uint32_t p = sequence.parent; p != 0; p = At(p - 1).parent) {
        if (p - 1 == c->slot) {
            Log::Warning("A sequence cannot be nested inside itself");
            return nullptr;
        }
    }
    if (!c->Finite()) {
        Log::Warning("A tween that loops forever plays its loop once inside a sequence");
        c->loops = 1;
    }
    if (c->speedBased) {
        Log::Warning(
            "Speed-based tweens are not supported inside a sequence; its duration is taken as seconds");
        c->speedBased = false;
    }
    return c;
}

void TweenManager::Place(Record& sequence, Record& child, double at) {
    at = std::max(0.0, at);
    child.parent = sequence.slot + 1;
    ++staleEntries_;  // the child's top-level entry
    const double length = child.delay + child.FullDuration();
    sequence.items.push_back({child.slot, at, length, nullptr});
    sequence.lastItemStart = at;
    sequence.duration = std::max(sequence.duration, at + length);
}

// Moves the timeline from one position to another within a loop. Forwards, items are played
// in the order they were added and callbacks in (from, to] fire; backwards, in reverse order
// with callbacks in [to, from). A position of -1 stands for "before the start".
void TweenManager::RenderSequence(Record& r, double from, double to, bool callbacks) {
    if (from == to) return;
    const uint64_t stamp = r.stamp;
    const bool forward = to > from;
    const size_t n = r.items.size();
    for (size_t k = 0; k < n; ++k) {
        const auto& item = r.items[forward ? k : n - 1 - k];
        if (item.callback) {
            const bool crossed =
                forward ? (from < item.start && item.start <= to) : (to <= item.start && item.start < from);
            if (callbacks && crossed)
                InvokeGuarded("Sequence callback", *std::shared_ptr<const Callback>(item.callback));
        } else {
            const double end = item.start + item.length;
            const bool touched = forward ? (from < end && to >= item.start) : (from > item.start && to < end);
            // Exact ends: start + length - start need not give back length.
            const double local = to >= end ? item.length : std::clamp(to - item.start, 0.0, item.length);
            if (touched) ChildGoto(At(item.child), local);
        }
        if (r.killed || r.stamp != stamp) return;
    }
}

void TweenManager::RenderLoopChange(Record& r, int loop, double time) {
    const uint64_t stamp = r.stamp;
    const int previous = r.loopIndex;
    const double d = r.duration;
    if (r.loopType == LoopType::Yoyo) {
        // Yoyo loops join end to end: run to the end of the old loop, across skipped ones, on.
        const bool forward = loop > previous;
        const double oldEnd = (previous % 2 == 1) == forward ? 0.0 : d;
        const double newStart = (loop % 2 == 1) == forward ? d : 0.0;
        RenderSequence(r, r.seqTime, oldEnd, true);
        if (r.killed || r.stamp != stamp) return;
        RenderSequence(r, oldEnd, newStart, true);
        if (r.killed || r.stamp != stamp) return;
        RenderSequence(r, newStart, time, true);
        return;
    }
    // Restart (and Incremental, which sequences treat as Restart): finish the old loop, put every
    // item back to its start in reverse order, then play the new loop from its beginning.
    const bool forward = loop > previous;
    RenderSequence(r, r.seqTime, forward ? d : 0.0, forward);
    if (r.killed || r.stamp != stamp) return;
    if (forward) RenderSequence(r, d, 0.0, false);
    if (r.killed || r.stamp != stamp) return;
    RenderSequence(r, -1.0, time, forward);
}

void TweenManager::ChildGoto(Record& child, double local) {
    if (child.killed || TargetGone(child)) return;  // a tween whose object is gone is skipped
    if (local < child.delay) {
        if (child.started) GotoElapsed(child, 0.0);
        return;
    }
    if (!child.started && !Startup(child)) return;
    const double full = child.FullDuration();
    GotoElapsed(child, local >= child.delay + full ? full : local - child.delay);
}

Sequence& Sequence::Add(Tween tween, Place place, double atSeconds) {
    TweenManager::Record* s = TweenManager::Resolve(*this);
    if (!s || !s->isSequence) return *this;
    TweenManager* m = TweenManager::FromId(manager_);
    TweenManager::Record* c = m->Attachable(*s, tween);
    if (!c) return *this;
    const double at = place == Place::End        ? s->duration
                      : place == Place::WithLast ? s->lastItemStart
                                                 : atSeconds;
    m->Place(*s, *c, at);
    return *this;
}

Sequence& Sequence::Append(Tween tween) { return Add(tween, Place::End); }
Sequence& Sequence::Join(Tween tween) { return Add(tween, Place::WithLast); }
Sequence& Sequence::Insert(double atSeconds, Tween tween) { return Add(tween, Place::At, atSeconds); }

Sequence& Sequence::AppendInterval(double seconds) {
    TweenManager::Record* s = TweenManager::Resolve(*this);
    if (s && s->isSequence && !s->started) s->duration += std::max(0.0, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(double seconds) {
    TweenManager::Record* s = TweenManager::Resolve(*this);
    if (!s || !s->isSequence || s->started) return *this;
    seconds = std::max(0.0, seconds);
    for (auto& item : s->items) item.start += seconds;
    s->lastItemStart += seconds;
    s->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    TweenManager::Record* s = TweenManager::Resolve(*this);
    return s ? InsertCallback(s->duration, std::move(callback)) : *this;
}

Sequence& Sequence::InsertCallback(double atSeconds, Callback callback) {
    TweenManager::Record* s = TweenManager::Resolve(*this);
    if (!s || !s->isSequence || s->started || !callback) return *this;
    atSeconds = std::max(0.0, atSeconds);
    s->items.push_back({0, atSeconds, 0.0, std::make_shared<const Callback>(std::move(callback))});
    s->duration = std::max(s->duration, atSeconds);
    return *this;
}

}  // namespace engine::tween
