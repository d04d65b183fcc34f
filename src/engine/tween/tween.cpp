/*
 * Implements the tween handle: each call looks up the record behind it through the TweenManager,
 * and a handle whose record is gone does nothing or reports a neutral value. Setters write to the
 * record and return the handle for chaining. Once a tween is inside a sequence, its timing setters
 * are refused with a warning and its playback controls are ignored without one. Changes of
 * playback that need more than a flag are carried out by the manager.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_record.h"

namespace engine::tween {
namespace {

// An empty callback becomes a null pointer, so setting one clears the slot.
detail::CallbackPtr Share(Callback callback) {
    return callback ? std::make_shared<const Callback>(std::move(callback)) : nullptr;
}

}  // namespace

// Settings that change a tween's length would desynchronise the timeline of its sequence.
detail::TweenRecord* Tween::TimingRecord() const {
    auto* r = TweenManager::Resolve(*this);
    // A parent of 0 marks a tween that stands alone.
    if (r && r->parent != 0) {
        Log::Warning("A tween in a sequence keeps the timing it had when it was added");
        return nullptr;
    }
    return r;
}

Tween& Tween::SetDelay(double seconds) {
    // A negative delay counts as none.
    if (auto* r = TimingRecord()) r->delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* r = TimingRecord()) {
        r->loops = loops;
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (auto* r = TimingRecord()) r->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = TweenManager::Resolve(*this)) {
        r->ease = ease;
        // Drops a curve set earlier, so the latest SetEase call decides.
        r->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (auto* r = TweenManager::Resolve(*this))
        r->curve = std::make_shared<const AnimationCurve>(std::move(curve));
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* r = TweenManager::Resolve(*this)) r->relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto* r = TweenManager::Resolve(*this)) r->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* r = TweenManager::Resolve(*this)) r->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    // Keeps only the target's id, not the Ref.
    if (auto* r = TweenManager::Resolve(*this)) r->target = target.Id();
    return *this;
}

// The member pointer picks which callback of the record to replace; each slot holds one, so a
// second OnComplete displaces the first.
Tween& Tween::SetCallback(detail::CallbackPtr detail::TweenRecord::*slot, Callback callback) {
    if (auto* r = TweenManager::Resolve(*this)) r->*slot = Share(std::move(callback));
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    return SetCallback(&detail::TweenRecord::onStart, std::move(callback));
}

Tween& Tween::OnUpdate(Callback callback) {
    return SetCallback(&detail::TweenRecord::onUpdate, std::move(callback));
}

Tween& Tween::OnStepComplete(Callback callback) {
    return SetCallback(&detail::TweenRecord::onStepComplete, std::move(callback));
}

Tween& Tween::OnComplete(Callback callback) {
    return SetCallback(&detail::TweenRecord::onComplete, std::move(callback));
}

Tween& Tween::OnKill(Callback callback) {
    return SetCallback(&detail::TweenRecord::onKill, std::move(callback));
}

// Shared path of the controls that hand work to the manager. A resolved record implies that its
// manager exists, which is why FromId is dereferenced unchecked. The Scope stays open until op has
// returned.
template <typename Op>
void Tween::Control(Op&& op) const {
    auto* r = TweenManager::Resolve(*this);
    if (!r || r->parent != 0) return;  // items of a sequence are played by it alone
    TweenManager& m = *TweenManager::FromId(manager_);
    TweenManager::Scope scope(m);
    op(m, *r);
}

void Tween::Kill(bool complete) {
    Control([complete](TweenManager& m, detail::TweenRecord& r) { m.KillRecord(r, complete); });
}

void Tween::Complete() {
    Control([](TweenManager& m, detail::TweenRecord& r) { m.CompleteRecord(r); });
}

void Tween::Rewind() {
    Control([](TweenManager& m, detail::TweenRecord& r) { m.RewindRecord(r); });
}

void Tween::Restart() {
    Control([](TweenManager& m, detail::TweenRecord& r) {
        m.RewindRecord(r);
        // Checked after the rewind so that a record already marked as killed is not set playing
        // again.
        if (!r.killed) r.playing = true;
    });
}

void Tween::Pause() {
    // Only the flag changes, so the elapsed time stays and Play carries on from there.
    if (auto* r = TweenManager::Resolve(*this); r && r->parent == 0) r->playing = false;
}

void Tween::Play() {
    // A completed tween is left alone; Restart is the call that runs it again.
    if (auto* r = TweenManager::Resolve(*this); r && r->parent == 0 && !r->complete) r->playing = true;
}

bool Tween::IsActive() const { return TweenManager::Resolve(*this) != nullptr; }

bool Tween::IsPlaying() const {
    const auto* r = TweenManager::Resolve(*this);
    // The tween's own completion is tested before the walk up, because a finished item does not
    // play even while its sequence goes on.
    if (!r || r->complete) return false;
    // Parents are stored as index + 1, keeping 0 free for none: a parent of 3 is the record at
    // index 2. The loop ends at the outermost sequence, whose flags decide the answer.
    TweenManager& m = *TweenManager::FromId(manager_);
    while (r->parent != 0) r = &m.At(r->parent - 1);  // a nested tween plays when its sequence does
    return r->playing && !r->complete;
}

bool Tween::IsComplete() const {
    const auto* r = TweenManager::Resolve(*this);
    return r && r->complete;
}

double Tween::Duration(bool includeLoops) const {
    const auto* r = TweenManager::Resolve(*this);
    if (!r) return 0.0;
    if (!includeLoops) return r->duration;
    // Endless loops have no total, so -1 stands for them; 0 is the answer for a dead handle.
    return r->Finite() ? r->FullDuration() : -1.0;
}

double Tween::Elapsed(bool includeLoops) const {
    const auto* r = TweenManager::Resolve(*this);
    if (!r) return 0.0;
    // Takes off the loops already passed: 5 seconds elapsed with a duration of 2 and loopIndex 2
    // leaves 1 second into the current loop.
    return includeLoops ? r->elapsed : r->elapsed - r->loopIndex * r->duration;
}

int Tween::CompletedLoops() const {
    const auto* r = TweenManager::Resolve(*this);
    return r ? r->completedLoops : 0;
}

}  // namespace engine::tween
