#pragma once
// The state of one tween or sequence inside its manager. Internal to the tween folder.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_channel.h"

namespace engine::tween::detail {

// Shared so that a callback replaced or cleared while it runs stays alive until it returns.
using CallbackPtr = std::shared_ptr<const Callback>;

struct SequenceItem {
    uint32_t child = 0;  // slot of the tween played by this item; unused for callbacks
    double start = 0.0;
    double length = 0.0;   // delay plus all loops of the child
    CallbackPtr callback;  // set for callback items
};

struct TweenRecord {
    uint32_t slot = 0;
    uint32_t generation = 1;  // moves on at kill, so old handles go inert at once
    bool inUse = false;
    bool killed = false;
    bool isSequence = false;

    // Settings.
    double delay = 0.0;
    double duration = 0.0;  // one loop; a speed until start for speed-based tweens
    int loops = 1;          // < 0: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<const AnimationCurve> curve;
    bool relative = false;
    bool speedBased = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    ObjectId target;
    // The object the channel writes to, fixed at creation: SetTarget cannot unhook it.
    ObjectId lifeline;
    std::unique_ptr<IValueChannel> channel;
    CallbackPtr onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Play state.
    uint32_t parent = 0;  // slot + 1 of the sequence playing this tween; 0 at the top level
    bool playing = true;
    bool started = false;  // start values captured, OnStart fired
    bool delayDone = false;
    bool complete = false;
    double delayElapsed = 0.0;
    double elapsed = 0.0;  // since the delay, over all loops
    int completedLoops = 0;
    int loopIndex = 0;
    // Bumped by every jump of the play state, so a callback that restarted, rewound or completed
    // its own tween stops the jump that called it.
    uint64_t stamp = 0;

    // Sequence timeline.
    std::vector<SequenceItem> items;
    double lastItemStart = 0.0;
    double seqTime = -1.0;  // timeline position in the current loop; -1 before the start

    bool Finite() const { return loops >= 0; }
    int LoopCount() const { return loops < 1 ? 1 : loops; }
    double FullDuration() const { return duration * LoopCount(); }
};

}  // namespace engine::tween::detail
