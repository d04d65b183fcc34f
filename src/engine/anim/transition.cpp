/*
 * Builds transitions from a clip in code or from a JSON object; FromJson goes through Of, so both
 * kinds start with the clip's authored events.
 */
#include "engine/anim/transition.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/model/model.h"

namespace engine::anim {

Transition Transition::Of(std::shared_ptr<const AnimationClip> clip, float fade, float speed, StartMode start,
                          float normalizedTime) {
    Transition t;
    // Must come before the move below, which empties clip. A null clip leaves the events empty.
    if (clip) t.events = EventSequence::FromClip(*clip);
    t.clip = std::move(clip);
    t.fade = fade;
    t.speed = speed;
    t.start = start;
    t.normalizedTime = normalizedTime;
    return t;
}

Transition Transition::FromJson(const nlohmann::json& j) {
    try {
        Transition t = Of(model::RequireClip(j.at("clip").get<std::string>()), j.value("fade", 0.25f),
                          j.value("speed", 1.0f));
        if (auto it = j.find("start"); it != j.end()) {
            // A number picks the start time directly: 0.5 begins halfway. Without "start", or with
            // "Continue", the mode Of set by default stays.
            if (it->is_number()) {
                t.start = StartMode::Normalized;
                t.normalizedTime = it->get<float>();
            } else if (*it == "Restart") {
                t.start = StartMode::Restart;
            } else if (*it != "Continue") {
                throw std::runtime_error("\"start\" must be \"Continue\", \"Restart\" or a normalised time");
            }
        }
        // Negative speeds pass.
        if (!std::isfinite(t.fade) || t.fade < 0 || !std::isfinite(t.speed) ||
            !std::isfinite(t.normalizedTime))
            throw std::runtime_error("fade, speed and start must be finite, the fade at least 0");
        return t;
    } catch (const nlohmann::json::exception& e) {
        // Only JSON errors are reworded here; the runtime errors thrown above leave unchanged.
        throw std::runtime_error(std::string("a transition needs {\"clip\": \"Models/Name#clip\", ...}: ") +
                                 e.what());
    }
}

}  // namespace engine::anim
