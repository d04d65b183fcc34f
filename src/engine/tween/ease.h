#pragma once
// Easing functions: map the normalised time of a tween (0 to 1) to its progress. Every ease gives
// exactly 0 at 0 and 1 at 1; Back and Elastic overshoot in between.
#include <string_view>
#include <utility>

#include "engine/core/enum_names.h"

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

}  // namespace engine::tween

// Eases stored in scene and template data go by these names.
template <>
struct engine::EnumNames<engine::tween::Ease> {
    using E = engine::tween::Ease;
    static constexpr std::pair<E, std::string_view> members[] = {
        {E::Linear, "Linear"},          {E::InSine, "InSine"},
        {E::OutSine, "OutSine"},        {E::InOutSine, "InOutSine"},
        {E::InQuad, "InQuad"},          {E::OutQuad, "OutQuad"},
        {E::InOutQuad, "InOutQuad"},    {E::InCubic, "InCubic"},
        {E::OutCubic, "OutCubic"},      {E::InOutCubic, "InOutCubic"},
        {E::InQuart, "InQuart"},        {E::OutQuart, "OutQuart"},
        {E::InOutQuart, "InOutQuart"},  {E::InQuint, "InQuint"},
        {E::OutQuint, "OutQuint"},      {E::InOutQuint, "InOutQuint"},
        {E::InExpo, "InExpo"},          {E::OutExpo, "OutExpo"},
        {E::InOutExpo, "InOutExpo"},    {E::InCirc, "InCirc"},
        {E::OutCirc, "OutCirc"},        {E::InOutCirc, "InOutCirc"},
        {E::InBack, "InBack"},          {E::OutBack, "OutBack"},
        {E::InOutBack, "InOutBack"},    {E::InElastic, "InElastic"},
        {E::OutElastic, "OutElastic"},  {E::InOutElastic, "InOutElastic"},
        {E::InBounce, "InBounce"},      {E::OutBounce, "OutBounce"},
        {E::InOutBounce, "InOutBounce"}};
};
