/*
 * Moves tweens on frame by frame and handles their start, jumps, completion, rewind and kill.
 * Advance walks active_, a list of slot and generation pairs in creation order, and takes each
 * live top-level record through UpdateTopLevel, Startup, GotoElapsed and Render; records inside a
 * sequence are moved by that sequence instead. Callbacks can change a record halfway through a
 * jump, so a jump remembers the record's stamp and stops once the stamp has moved on or the record
 * is killed. A kill only marks the record: Flush empties the slot when the outermost Scope closes,
 * so references held further up the stack stay valid.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/log/guarded_call.h"
#include "engine/tween/tween_record.h"

namespace engine::tween {
namespace {

// Handles name their manager by a number, so a handle that outlives its manager finds nothing.
std::vector<TweenManager*>& Registry() {
    // Entries are set to null but not removed, so an id is not given to a second manager.
    static std::vector<TweenManager*> managers;
    return managers;
}

// The manager of each running engine. The engine's stage callback owns it, so it dies with the
// engine and the weak pointer expires even if a later engine reuses the address.
struct EngineBinding {
    const Engine* engine;
    std::weak_ptr<TweenManager> manager;
};
std::vector<EngineBinding>& Bindings() {
    static std::vector<EngineBinding> bindings;
    return bindings;
}

// Does nothing for an unset callback, so callers need no check of their own.
void Invoke(const detail::CallbackPtr& callback, const char* origin) {
    if (!callback) return;
    detail::CallbackPtr keep = callback;  // survives the callback replacing itself
    InvokeGuarded(origin, *keep);
}

}  // namespace

// The id is the index plus one: the first manager gets 1 and sits at index 0. That leaves 0, the
// value in a default handle, to mean no manager.
TweenManager::TweenManager() {
    Registry().push_back(this);
    id_ = static_cast<uint32_t>(Registry().size());
}

TweenManager::~TweenManager() { Registry()[id_ - 1] = nullptr; }

// Drops expired bindings first, then looks for the running engine by address and makes a manager
// if none is bound. The stage callback's captured pointer is what keeps the new manager alive
// after this returns.
TweenManager& TweenManager::Current() {
    Engine& engine = Engine::Current();
    auto& bindings = Bindings();
    std::erase_if(bindings, [](const EngineBinding& b) { return b.manager.expired(); });
    for (auto& b : bindings) {
        if (b.engine != &engine) continue;
        if (auto manager = b.manager.lock()) return *manager;
    }
    auto manager = std::make_shared<TweenManager>();
    TweenManager* raw = manager.get();
    raw->stage_ = engine.AddStageCallback(FrameStage::Tweens, "Tweens", [manager] {
        manager->Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
    bindings.push_back({&engine, manager});
    return *raw;
}

TweenManager* TweenManager::FromId(uint32_t id) {
    auto& managers = Registry();
    return id > 0 && id <= managers.size() ? managers[id - 1] : nullptr;
}

TweenManager::Record* TweenManager::Resolve(const Tween& handle) {
    TweenManager* manager = FromId(handle.manager_);
    return manager ? manager->Find(handle) : nullptr;
}

// The generation check turns away handles to an earlier tween in a reused slot, and handles to a
// tween that has just been killed.
TweenManager::Record* TweenManager::Find(const Tween& handle) const {
    if (handle.manager_ != id_ || handle.slot_ >= records_.size()) return nullptr;
    Record& r = At(handle.slot_);
    return r.inUse && !r.killed && r.generation == handle.generation_ ? &r : nullptr;
}

// Prefers a freed slot, whose generation Free has kept. Records are held by pointer, so references
// to other records survive when records_ grows here.
Tween TweenManager::Create(bool sequence) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(records_.size());
        records_.push_back(std::make_unique<Record>());
    }
    Record& r = At(slot);
    r.slot = slot;
    r.inUse = true;
    r.isSequence = sequence;
    if (sequence) r.ease = Ease::Linear;
    active_.push_back({slot, r.generation});
    return Tween(id_, slot, r.generation);
}

Tween TweenManager::Add(std::unique_ptr<IValueChannel> channel, double duration, Ref<Object> target) {
    Tween handle = Create(false);
    Record& r = At(handle.slot_);
    r.channel = std::move(channel);
    r.duration = std::max(0.0, duration);
    r.target = target.Id();
    // Kept apart from target, which can be changed later, so the loss of the original object is
    // still noticed.
    r.lifeline = target.Id();
    return handle;
}

Tween TweenManager::Value(double from, double to, double duration, std::function<void(double)> onValue) {
    return To<double>([from] { return from; }, std::move(onValue), to, duration);
}

Sequence TweenManager::NewSequence() {
    Tween handle = Create(true);
    return Sequence(handle.manager_, handle.slot_, handle.generation_);
}

Tween TweenManager::DelayedCall(double delaySeconds, Callback callback, bool ignoreTimeScale) {
    Tween handle = Create(false);
    Record& r = At(handle.slot_);
    // The wait is stored as the duration, not as the delay, so the call is simply the completion
    // of a tween without a channel. With zero, GotoElapsed finishes it on its first update.
    r.duration = std::max(0.0, delaySeconds);
    r.ease = Ease::Linear;
    r.ignoreTimeScale = ignoreTimeScale;
    if (callback) r.onComplete = std::make_shared<const Callback>(std::move(callback));
    return handle;
}

void TweenManager::Advance(double deltaTime, double unscaledDeltaTime) {
    if (depth_ > 0) return;  // called from inside a tween callback: the outer pass goes on
    Scope scope(*this);
    const size_t count = active_.size();  // tweens made during this pass wait for the next
    for (size_t i = 0; i < count; ++i) {
        // Copied, because a callback that creates a tween can make active_ reallocate.
        const ActiveEntry entry = active_[i];
        Record& r = At(entry.slot);
        if (!r.inUse || r.killed || r.generation != entry.generation || r.parent != 0) continue;
        UpdateTopLevel(r, std::max(0.0, r.ignoreTimeScale ? unscaledDeltaTime : deltaTime));
    }
}

void TweenManager::UpdateTopLevel(Record& r, double dt) {
    if (TargetGone(r)) {
        KillRecord(r, false);
        return;
    }
    if (!r.playing || r.complete) return;
    if (!r.delayDone) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) return;
        // Time beyond the delay goes to the tween itself: with a delay of 0.5, 0.48 already waited
        // and a step of 0.05, the tween starts 0.03 in.
        dt = r.delayElapsed - r.delay;
        r.delayDone = true;
    }
    if (!r.started && !Startup(r)) return;
    // OnStart may have paused the tween, so playing is checked again.
    if (r.playing) GotoElapsed(r, r.elapsed + dt);
}

// Captures the start value, settles a speed-based duration and fires OnStart. It returns false
// when the caller must not go on, because the record was killed, completed or jumped by the
// callback. RewindRecord leaves started set, so a replay does not come through here again.
bool TweenManager::Startup(Record& r) {
    r.started = true;
    const uint64_t stamp = ++r.stamp;
    if (r.channel) {
        struct Capture {
            Record* r;
            bool ok;
        } capture{&r, false};
        InvokeGuarded("Tween start value", [c = &capture] {
            c->r->channel->Capture(c->r->relative);
            c->ok = true;
        });
        // InvokeGuarded swallows the exception, so the flag left false is the only sign that
        // Capture threw.
        if (!capture.ok) {
            KillRecord(r, false);
            return false;
        }
        if (r.speedBased && r.parent == 0) {
            const double speed = r.duration;
            // A distance of 10 at speed 5 gives 2 seconds; a speed of zero or less gives a zero
            // duration, which finishes at once.
            r.duration = speed > 0.0 ? r.channel->Distance() / speed : 0.0;
        }
    }
    Invoke(r.onStart, "Tween OnStart");
    return !r.killed && r.stamp == stamp && !r.complete;
}

// Jumps to a time counted over all loops, renders it, then fires the callbacks. With a duration of
// 2 and 3 loops, elapsed 5 gives loop 2 at position 1 with 2 loops completed; elapsed 6 finishes
// at the end of loop 2, not at the start of a loop 3.
void TweenManager::GotoElapsed(Record& r, double elapsed) {
    const uint64_t stamp = ++r.stamp;
    const int previousLoops = r.completedLoops;
    const bool wasComplete = r.complete;
    const double d = r.duration;
    bool finish = false;
    int loop = 0;
    double position = 0.0;
    int crossed = 0;
    if (d <= 0.0 || (r.Finite() && elapsed >= r.FullDuration())) {
        // Zero-length tweens that loop forever still end: there is nothing to repeat.
        finish = true;
        crossed = r.Finite() ? r.LoopCount() : 1;
        loop = crossed - 1;
        position = d;
        elapsed = d * crossed;
    } else {
        elapsed = std::max(0.0, elapsed);
        const double whole = std::floor(elapsed / d);
        // Capped before the cast, since converting a double outside the range of int is undefined.
        // The position below uses the uncapped count.
        crossed = static_cast<int>(std::min(whole, static_cast<double>(std::numeric_limits<int>::max() - 1)));
        loop = crossed;
        position = std::clamp(elapsed - whole * d, 0.0, d);
    }
    r.elapsed = elapsed;
    r.completedLoops = crossed;
    if (!Render(r, loop, position)) return;
    // Set only after Render, which compares it with the new loop to detect a loop change.
    r.loopIndex = loop;
    r.complete = finish;

    auto interrupted = [&] { return r.killed || r.stamp != stamp; };
    Invoke(r.onUpdate, "Tween OnUpdate");
    if (interrupted()) return;
    if (r.onStepComplete) {
        // One long step can pass several loops and fires once for each: going from 0 to 3
        // completed loops fires three times. A jump backwards fires none.
        for (int i = previousLoops; i < crossed; ++i) {
            Invoke(r.onStepComplete, "Tween OnStepComplete");
            if (interrupted()) return;
        }
    }
    if (finish && !wasComplete) {
        // Cleared before OnComplete, so a callback that sets the tween playing again is not
        // overruled. Tweens in a sequence are not killed here, as the sequence may play them
        // again.
        if (r.parent == 0) r.playing = false;
        Invoke(r.onComplete, "Tween OnComplete");
        if (interrupted()) return;
        if (r.parent == 0 && r.autoKill) KillRecord(r, false);
    }
}

bool TweenManager::Render(Record& r, int loop, double position) {
    double u = r.duration > 0.0 ? position / r.duration : 1.0;
    // Mirrored before easing, so an odd loop retraces the same curve: a quarter of the way into
    // loop 1, u is 0.75.
    if (r.loopType == LoopType::Yoyo && loop % 2 == 1) u = 1.0 - u;
    const uint64_t stamp = r.stamp;
    if (r.isSequence) {
        // Clamped because an ease may overshoot, and the timeline has nothing outside 0 to
        // duration. Channel tweens below get the unclamped progress.
        const double time = std::clamp(EaseOf(r, u), 0.0, 1.0) * r.duration;
        if (loop == r.loopIndex)
            RenderSequence(r, r.seqTime, time, true);
        else
            RenderLoopChange(r, loop, time);
        if (r.killed || r.stamp != stamp) return false;
        r.seqTime = time;
        return true;
    }
    if (!r.channel) return true;
    struct Step {
        IValueChannel* channel;
        double cycles;
        double progress;
        bool ok;
    } step{r.channel.get(), r.loopType == LoopType::Incremental ? loop : 0.0, EaseOf(r, u), false};
    InvokeGuarded("Tween setter", [s = &step] {
        s->channel->Apply(s->cycles, s->progress);
        s->ok = true;
    });
    if (!step.ok) {
        KillRecord(r, false);
        return false;
    }
    return !r.killed && r.stamp == stamp;
}

double TweenManager::EaseOf(const Record& r, double u) const {
    return r.curve ? r.curve->EvaluateNormalized(u) : Evaluate(r.ease, u);
}

// An empty id does not count as gone, so tweens without a target are unaffected.
bool TweenManager::TargetGone(const Record& r) const {
    auto gone = [](ObjectId id) { return static_cast<bool>(id) && Object::Resolve(id) == nullptr; };
    return gone(r.target) || gone(r.lifeline);
}

// With complete, the record first jumps to its end; that may already kill it through autoKill,
// hence the second check. Children are killed before the record's own OnKill fires.
void TweenManager::KillRecord(Record& r, bool complete) {
    if (!r.inUse || r.killed) return;
    if (complete && r.parent == 0) {
        CompleteRecord(r);
        if (r.killed) return;
    }
    // Marked before any callback runs: a nested kill returns at once, and the children's OnKill
    // cannot add to the items walked below, since handles to this record no longer resolve.
    r.killed = true;
    ++r.generation;
    ++staleEntries_;
    pendingFree_.push_back(r.slot);
    for (const auto& item : r.items)
        if (!item.callback) KillRecord(At(item.child), false);
    Invoke(r.onKill, "Tween OnKill");
}

void TweenManager::CompleteRecord(Record& r) {
    if (r.killed || r.parent != 0 || !r.Finite() || r.complete) return;
    if (TargetGone(r)) {
        KillRecord(r, false);
        return;
    }
    if (!r.started) {
        // Completing skips whatever is left of the delay, but the start value is still captured
        // and OnStart still fires.
        r.delayDone = true;
        if (!Startup(r)) return;
    }
    GotoElapsed(r, r.FullDuration());
}

// Puts the start values back and leaves the record paused with its delay still to run. A record
// that has not started has written nothing, so only its state is reset.
void TweenManager::RewindRecord(Record& r) {
    if (r.killed || r.parent != 0) return;
    if (TargetGone(r)) {
        KillRecord(r, false);
        return;
    }
    ++r.stamp;
    if (r.started) {
        if (r.isSequence) {
            // Played backwards with callbacks off, so rewinding does not fire the sequence's
            // callback items.
            if (r.seqTime > 0.0) RenderSequence(r, r.seqTime, 0.0, false);
        } else if (!Render(r, 0, 0.0)) {
            return;
        }
        if (r.killed) return;
    }
    r.elapsed = 0.0;
    r.completedLoops = 0;
    r.loopIndex = 0;
    // Below zero rather than zero, so that items and callbacks placed at time 0 are reached again
    // on the next play.
    r.seqTime = -1.0;
    r.complete = false;
    r.delayElapsed = 0.0;
    r.delayDone = false;
    r.playing = false;
    ++r.stamp;
}

int TweenManager::Kill(const Ref<Object>& target, bool complete) {
    Scope scope(*this);
    int found = 0;
    // The count is taken up front, so tweens created by OnKill or OnComplete during the loop are
    // left alone.
    for (size_t i = 0, n = active_.size(); i < n; ++i) {
        Record& r = At(active_[i].slot);
        if (!r.inUse || r.killed || r.generation != active_[i].generation || r.parent != 0) continue;
        if (r.target != target.Id()) continue;
        ++found;
        KillRecord(r, complete);
    }
    return found;
}

int TweenManager::Complete(const Ref<Object>& target) {
    Scope scope(*this);
    int found = 0;
    for (size_t i = 0, n = active_.size(); i < n; ++i) {
        Record& r = At(active_[i].slot);
        if (!r.inUse || r.killed || r.generation != active_[i].generation || r.parent != 0) continue;
        if (r.target != target.Id() || r.complete || !r.Finite()) continue;
        ++found;
        CompleteRecord(r);
    }
    return found;
}

bool TweenManager::IsTweening(const Ref<Object>& target) const {
    for (const auto& entry : active_) {
        const Record& r = At(entry.slot);
        // Dead entries stay in active_ until Flush compacts it, and their slot may already hold a
        // newer tween; comparing generations keeps an old entry from standing for it.
        if (r.inUse && !r.killed && r.generation == entry.generation && r.parent == 0 && !r.complete &&
            r.target == target.Id())
            return true;
    }
    return false;
}

int TweenManager::KillAll(bool complete) {
    Scope scope(*this);
    int found = 0;
    for (size_t i = 0, n = active_.size(); i < n; ++i) {
        Record& r = At(active_[i].slot);
        if (!r.inUse || r.killed || r.generation != active_[i].generation || r.parent != 0) continue;
        ++found;
        KillRecord(r, complete);
    }
    return found;
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), [this](const ActiveEntry& e) {
        const Record& r = At(e.slot);
        return r.inUse && !r.killed && r.generation == e.generation && r.parent == 0;
    }));
}

void TweenManager::Flush() {
    ++depth_;  // a destructor run by Free may kill other tweens: they join the list below
    // Walked by index, because the list can grow and reallocate while Free runs. The raised depth_
    // keeps a Scope opened in there from starting a second Flush.
    for (size_t i = 0; i < pendingFree_.size(); ++i) Free(At(pendingFree_[i]));
    pendingFree_.clear();
    // Dead entries are skipped wherever the list is read; compacting only once they are half of
    // it keeps a kill O(1) on average instead of a sweep over every live tween.
    if (staleEntries_ > 0 && staleEntries_ * 2 >= active_.size()) {
        std::erase_if(active_, [this](const ActiveEntry& e) {
            const Record& r = At(e.slot);
            return !r.inUse || r.killed || r.generation != e.generation || r.parent != 0;
        });
        staleEntries_ = 0;
    }
    --depth_;
}

// Destroying old can run the destructors of objects captured by callbacks, and these may use the
// manager. That happens at the end of the function, when the slot is already reset and listed as
// free.
void TweenManager::Free(Record& r) {
    Record old = std::move(r);  // destroyed after the slot is consistent again
    r = Record{};
    r.slot = old.slot;
    // Carried over so that handles to the old tween do not match the next one in this slot.
    r.generation = old.generation;
    // Keeps the vector's allocated memory for the slot's next sequence.
    r.items = std::move(old.items);
    r.items.clear();
    freeSlots_.push_back(r.slot);
}

}  // namespace engine::tween
