#pragma once
// Runs tweens, sequences and delayed calls. The engine's manager (Current) is advanced in the
// frame's Tweens stage; tests may make their own and drive it with Advance.
//
// Every user callback, getter and setter runs through engine::InvokeGuarded: an exception is
// logged with its origin and the frame goes on. A tween whose getter or setter throws is killed.
// Tweens may be created, killed or completed from inside any callback; tweens created during an
// Advance first run in the next one. Running tweens allocate nothing in steady state.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_channel.h"

namespace engine::tween {

namespace detail {
struct TweenRecord;
}

class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The running engine's manager: made on first use, advanced in the engine's Tweens stage
    // with Time::DeltaTime and Time::UnscaledDeltaTime, and destroyed with the engine.
    // Throws std::logic_error when no engine runs.
    static TweenManager& Current();

    // Moves game-time tweens on by deltaTime and unscaled ones by unscaledDeltaTime.
    void Advance(double deltaTime, double unscaledDeltaTime);

    // Tweens what the getter reads to end over duration seconds; T is taken from end.
    template <TweenValue T>
    Tween To(std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(T)>> setter, T end, double duration) {
        return Add(std::make_unique<ValueChannel<T>>(std::move(getter), std::move(setter), end), duration);
    }
    // A value from `from` to `to`, handed to onValue at every step.
    Tween Value(double from, double to, double duration, std::function<void(double)> onValue);
    // A tween over any channel (the building block of the transform and fade tweens).
    Tween Add(std::unique_ptr<IValueChannel> channel, double duration, Ref<Object> target = {});
    Sequence NewSequence();
    // Calls callback once after delaySeconds (at the next Advance when zero or less).
    Tween DelayedCall(double delaySeconds, Callback callback, bool ignoreTimeScale = false);

    // Kills (optionally completing) or completes the top-level tweens with that target;
    // returns how many it found.
    int Kill(const Ref<Object>& target, bool complete = false);
    int Complete(const Ref<Object>& target);
    // True while a top-level tween with that target is alive and not complete.
    bool IsTweening(const Ref<Object>& target) const;
    int KillAll(bool complete = false);
    // Live top-level tweens and sequences.
    size_t ActiveCount() const;

  private:
    friend class Tween;
    friend class Sequence;
    using Record = detail::TweenRecord;
    struct ActiveEntry {
        uint32_t slot;
        uint32_t generation;
    };
    // Callbacks may re-enter the manager; records are freed when the outermost call returns.
    class Scope {
      public:
        explicit Scope(TweenManager& manager) : manager_(manager) { ++manager_.depth_; }
        ~Scope() {
            if (--manager_.depth_ == 0) manager_.Flush();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        TweenManager& manager_;
    };

    static Record* Resolve(const Tween& handle);
    static TweenManager* FromId(uint32_t id);
    Record* Find(const Tween& handle) const;
    Record& At(uint32_t slot) const { return *records_[slot]; }
    Tween Create(bool sequence);

    // Play state machine (tween_manager.cpp).
    void UpdateTopLevel(Record& r, double dt);
    bool Startup(Record& r);
    void GotoElapsed(Record& r, double elapsed);
    bool Render(Record& r, int loop, double position);
    double EaseOf(const Record& r, double u) const;
    bool TargetGone(const Record& r) const;
    void KillRecord(Record& r, bool complete);
    void CompleteRecord(Record& r);
    void RewindRecord(Record& r);
    void Flush();
    void Free(Record& r);

    // Sequences (tween_sequence.cpp).
    Record* Attachable(Record& sequence, const Tween& child);
    void Place(Record& sequence, Record& child, double at);
    void RenderSequence(Record& r, double from, double to, bool callbacks);
    void RenderLoopChange(Record& r, int loop, double time);
    void ChildGoto(Record& child, double local);

    uint32_t id_ = 0;
    std::vector<std::unique_ptr<Record>> records_;
    std::vector<uint32_t> freeSlots_;
    std::vector<ActiveEntry> active_;
    std::vector<uint32_t> pendingFree_;
    int depth_ = 0;
    size_t staleEntries_ = 0;  // entries of active_ made dead since its last compaction (an upper bound)
    StageToken stage_;
};

}  // namespace engine::tween
