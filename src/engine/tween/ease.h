#pragma once
// Easing functions: map the normalised time of a tween (0 to 1) to its progress. Every ease gives
// exactly 0 at 0 and 1 at 1; Back and Elastic overshoot in between.
#include <optional>
#include <string_view>

namespace engine::tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Progress at normalised time t; t is clamped to [0, 1].
double Evaluate(Ease ease, double t);

// "OutQuad" <-> Ease::OutQuad, for eases stored in scene and template data.
std::string_view ToString(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine::tween
