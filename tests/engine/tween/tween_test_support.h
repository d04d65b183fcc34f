#pragma once
// A float that tweens can read and write, counting the writes.
#include <functional>

#include "engine/tween/tween_manager.h"

namespace engine::tween::testing {

struct Probe {
    float value = 0.0f;
    int writes = 0;
    std::function<float()> Get() {
        return [this] { return value; };
    }
    std::function<void(float)> Set() {
        return [this](float v) {
            value = v;
            ++writes;
        };
    }
    Tween To(TweenManager& m, float end, double duration) {
        return m.To<float>(Get(), Set(), end, duration).SetEase(Ease::Linear);
    }
};

}  // namespace engine::tween::testing
