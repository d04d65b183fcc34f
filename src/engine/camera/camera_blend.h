#pragma once
// How a brain moves from one rig to the next: a curve over the blend's normalised time and a
// duration. The curve is a cut (no blend at all), one of the tween eases, or an authored curve.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine::camera {

struct CutBlend {};

class BlendCurve {
  public:
    BlendCurve() = default;  // a cut
    BlendCurve(tween::Ease ease) : shape_(ease) {}
    BlendCurve(tween::AnimationCurve curve) : shape_(std::move(curve)) {}

    // "Cut", an ease name ("InOutSine"), or a list of curve keys.
    static BlendCurve FromJson(const nlohmann::json& value);

    bool IsCut() const { return std::holds_alternative<CutBlend>(shape_); }
    // Progress at normalised time t in [0, 1]; a cut is already there.
    double Evaluate(double t) const;

  private:
    std::variant<CutBlend, tween::Ease, tween::AnimationCurve> shape_;
};

struct BlendDefinition {
    BlendCurve curve{tween::Ease::InOutSine};
    double duration = 2.0;
    bool IsCut() const { return curve.IsCut() || !(duration > 0.0); }
    // {"curve": ..., "duration": seconds}; absent members keep the defaults.
    static BlendDefinition FromJson(const nlohmann::json& value);
};

// A blend for one pair of rigs, named by their objects; "*" matches any rig.
struct PairBlend {
    std::string from;
    std::string to;
    BlendDefinition blend;
};

// The blend for a pair: the first exact pair, then the first with a wildcard, else the default.
const BlendDefinition& FindBlend(const std::vector<PairBlend>& pairs, const BlendDefinition& fallback,
                                 const std::string& from, const std::string& to);

}  // namespace engine::camera
