/*
 * Builds and extends a play's event list, storing times as fractions of the clip so they do not
 * depend on its length.
 */
#include "engine/anim/event_sequence.h"

#include <algorithm>

namespace engine::anim {

EventSequence EventSequence::FromClip(const AnimationClip& clip) {
    EventSequence sequence;
    // A clip without length puts its events at 0 instead of dividing by zero.
    for (const auto& e : clip.events)
        sequence.events_.push_back({e.name, clip.length > 0.0f ? e.time / clip.length : 0.0f, {}});
    return sequence;
}

bool EventSequence::Add(std::string_view name, Callback callback) {
    bool found = false;
    for (auto& e : events_)
        if (e.name == name) {
            // Copied, not moved, since several events may share the name.
            e.callbacks.push_back(callback);
            found = true;
        }
    return found;
}

void EventSequence::AddEvent(std::string name, float normalizedTime, Callback callback) {
    Event event{std::move(name), std::clamp(normalizedTime, 0.0f, 1.0f), {}};
    if (callback) event.callbacks.push_back(std::move(callback));
    // Inserts after events at an equal time, so ties keep the order they were added in.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.normalizedTime,
                               [](float t, const Event& e) { return t < e.normalizedTime; });
    events_.insert(at, std::move(event));
}

size_t EventSequence::CallbackCount() const {
    size_t n = end_.size();
    for (const auto& e : events_) n += e.callbacks.size();
    return n;
}

}  // namespace engine::anim
