#pragma once
// How to play a clip: the clip, the cross-fade, the speed, where to start, and the named events
// with the end event. Plain data; the authored event sequence is copied by every play.
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/anim/event_sequence.h"

namespace engine::anim {

enum class StartMode {
    Continue,    // the same clip already playing on the layer goes on; another starts from its start
    Restart,     // from its start (the end when the speed is negative), fading from the current pose
    Normalized,  // from normalizedTime of its length
};

struct Transition {
    std::shared_ptr<const AnimationClip> clip;
    float fade = 0.25f;  // seconds of cross-fade
    float speed = 1.0f;  // negative plays backwards, from the end
    StartMode start = StartMode::Continue;
    float normalizedTime = 0.0f;
    EventSequence events;  // the clip's events unless set otherwise

    static Transition Of(std::shared_ptr<const AnimationClip> clip, float fade = 0.25f, float speed = 1.0f,
                         StartMode start = StartMode::Continue, float normalizedTime = 0.0f);
    // {"clip": "Models/Player#walk", "fade": 0.1, "speed": -1, "start": "Restart"|"Continue"|0.5};
    // throws std::runtime_error naming what is wrong.
    static Transition FromJson(const nlohmann::json& j);
};

}  // namespace engine::anim
