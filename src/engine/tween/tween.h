#pragma once
// Tween and Sequence: cheap handles to tweens run by a TweenManager. A handle is a value
// {manager, slot, generation}; once its tween has been killed (or its manager is gone) every call
// on it does nothing and every query answers "not active".
//
// A tween runs in game time (stretched by the time scale) unless SetUpdate(true). Its settings
// take effect when set before it starts, that is before its delay has passed; settings of a tween
// in a sequence must be made before it is added. Default ease: OutQuad for tweens, Linear for
// sequences and delayed calls. A tween is killed when it completes (unless SetAutoKill(false))
// and when its target object is destroyed.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine::tween {

class TweenManager;
namespace detail {
struct TweenRecord;
}

enum class LoopType {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // odd loops run backwards
    Incremental,  // every loop starts where the one before ended (tweens only, not quaternions)
};

using Callback = std::function<void()>;

class Tween {
  public:
    Tween() = default;

    Tween& SetDelay(double seconds);
    // loops < 0 repeats forever; 0 and 1 both mean one run.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease);
    // The curve's keys span normalised time; its value is the progress.
    Tween& SetEase(AnimationCurve curve);
    // The end value is an offset from the start value (a rotation applied after it).
    Tween& SetRelative(bool relative = true);
    Tween& SetUpdate(bool ignoreTimeScale);
    // The duration given at creation is a speed in units (degrees for rotations) per second.
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetAutoKill(bool autoKill);
    // The tween is killed when the target is destroyed; Kill/Complete by target find it.
    Tween& SetTarget(Ref<Object> target);

    Tween& OnStart(Callback callback);         // once, when the delay has passed
    Tween& OnUpdate(Callback callback);        // after every change of the value
    Tween& OnStepComplete(Callback callback);  // at the end of every loop
    Tween& OnComplete(Callback callback);      // when the last loop ends
    Tween& OnKill(Callback callback);          // when it is killed, for whatever reason

    // With complete, the tween first jumps to its end (firing OnComplete) unless it loops forever.
    void Kill(bool complete = false);
    // Jumps to the end of the last loop; no effect on infinite loops or tweens in a sequence.
    void Complete();
    void Pause();
    void Play();
    // Back to the start values, delay included, and playing.
    void Restart();
    // Back to the start values, delay included, and paused.
    void Rewind();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Duration of one loop (or of all loops, -1 for infinite) without the delay.
    double Duration(bool includeLoops = true) const;
    // Time played since the delay, over all loops or within the current one.
    double Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    bool operator==(const Tween&) const = default;

  protected:
    friend class TweenManager;
    Tween(uint32_t manager, uint32_t slot, uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}
    detail::TweenRecord* TimingRecord() const;
    Tween& SetCallback(std::shared_ptr<const Callback> detail::TweenRecord::*slot, Callback callback);
    // Runs op(manager, record) inside a manager scope, for a live top-level tween only.
    template <typename Op>
    void Control(Op&& op) const;

    uint32_t manager_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A timeline of tweens, intervals and callbacks that plays as one tween. Items added to a
// sequence are played by it (they cannot be controlled on their own) and must not have started.
// Only a sequence that has not started can be extended.
class Sequence : public Tween {
  public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start time of the item appended, joined or inserted last.
    Sequence& Join(Tween tween);
    // At the given time from the start of the timeline.
    Sequence& Insert(double atSeconds, Tween tween);
    Sequence& AppendInterval(double seconds);
    // Shifts everything already in the timeline later.
    Sequence& PrependInterval(double seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(double atSeconds, Callback callback);

  private:
    friend class TweenManager;
    using Tween::Tween;
    enum class Place { End, WithLast, At };
    Sequence& Add(Tween tween, Place place, double atSeconds = 0.0);
};

}  // namespace engine::tween
