#pragma once
// The named events of one play of a clip, each with the callbacks to run when playback crosses
// it, and the end event. A transition holds the authored sequence; every play gets its own copy,
// so callbacks added for one play never stay on the authored one.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine::anim {

class EventSequence {
  public:
    using Callback = std::function<void()>;
    struct Event {
        std::string name;
        float normalizedTime = 0.0f;
        std::vector<Callback> callbacks;
    };

    EventSequence() = default;
    // The clip's events, without callbacks.
    static EventSequence FromClip(const AnimationClip& clip);

    // Adds a callback to every event of that name; false when there is none.
    bool Add(std::string_view name, Callback callback);
    // Adds an event at a normalised time (0..1).
    void AddEvent(std::string name, float normalizedTime, Callback callback = {});
    void AddEnd(Callback callback) { end_.push_back(std::move(callback)); }

    const std::vector<Event>& Events() const { return events_; }
    const std::vector<Callback>& EndCallbacks() const { return end_; }
    size_t CallbackCount() const;

  private:
    std::vector<Event> events_;  // ascending time
    std::vector<Callback> end_;
};

}  // namespace engine::anim
