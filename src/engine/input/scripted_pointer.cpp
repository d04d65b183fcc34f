/*
 * Holds a queue of pointer steps sorted by frame and plays the due ones into the device at each
 * poll. Press, Release, Tap and Drag only fill the queue through Add, and return the script so
 * that calls can be chained. Taps and drags are broken into single steps up front, so Poll has no
 * gesture to keep track of.
 */
#include "engine/input/scripted_pointer.h"

#include <algorithm>

namespace engine::input {

void ScriptedPointer::Add(Step step) {
    // upper_bound puts a step after those already queued for its frame. Drag relies on this: its
    // last move and its release share the end frame.
    auto at = std::upper_bound(steps_.begin(), steps_.end(), step.frame,
                               [](uint64_t frame, const Step& s) { return frame < s.frame; });
    steps_.insert(at, step);
}

ScriptedPointer& ScriptedPointer::Press(uint64_t frame, glm::vec2 position) {
    Add({frame, PointerPhase::Press, position});
    return *this;
}

ScriptedPointer& ScriptedPointer::Release(uint64_t frame, glm::vec2 position) {
    Add({frame, PointerPhase::Release, position});
    return *this;
}

ScriptedPointer& ScriptedPointer::Tap(uint64_t frame, glm::vec2 position, uint64_t holdFrames) {
    // A hold of 0 is raised to 1, so a tap at frame 10 is released at frame 11 and the press lasts
    // past its own frame.
    return Press(frame, position).Release(frame + std::max<uint64_t>(holdFrames, 1), position);
}

ScriptedPointer& ScriptedPointer::Drag(uint64_t startFrame, uint64_t endFrame, glm::vec2 from, glm::vec2 to) {
    // Guarantees at least one move and keeps the division below from being by zero.
    if (endFrame <= startFrame) endFrame = startFrame + 1;
    Press(startFrame, from);
    for (uint64_t f = startFrame + 1; f <= endFrame; ++f) {
        // A drag from frame 10 to 14 moves at frames 11, 12, 13 and 14 with t of 0.25, 0.5, 0.75
        // and 1.
        float t = float(f - startFrame) / float(endFrame - startFrame);
        Add({f, PointerPhase::Move, from + (to - from) * t});
    }
    return Release(endFrame, to);
}

void ScriptedPointer::Poll(uint64_t frame, PointerDevice& device) {
    size_t due = 0;
    while (due < steps_.size() && steps_[due].frame <= frame) ++due;
    // Due steps leave the queue before they are played, so Finished is already true while the last
    // ones run.
    std::vector<Step> now(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(due));
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(due));
    for (const Step& s : now) {
        switch (s.phase) {
            case PointerPhase::Press:
                device.Press(pointerId_, s.position);
                break;
            case PointerPhase::Move:
                device.Move(pointerId_, s.position);
                break;
            case PointerPhase::Release:
                device.Release(pointerId_, s.position);
                break;
        }
    }
}

}  // namespace engine::input
