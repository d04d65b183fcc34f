#pragma once
// A curve of keyframes with tangents, evaluated piecewise by cubic Hermite interpolation. Used as
// a custom ease (progress over normalised time) and by any code that samples authored curves.
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine::tween {

struct Keyframe {
    double time = 0.0;
    double value = 0.0;
    // Slopes (value per second) on each side of the key; an infinite slope holds the value
    // flat until the next key (a step).
    double inTangent = 0.0;
    double outTangent = 0.0;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(double t0, double v0, double t1, double v1);
    // From (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(double t0, double v0, double t1, double v1);
    // Reads [{"time":0,"value":0,"inTangent":0,"outTangent":1}, ...]; missing fields are 0.
    static AnimationCurve FromJson(const nlohmann::json& keys);

    // The value at time; before the first key the first value, after the last key the last.
    // An empty curve gives 0.
    double Evaluate(double time) const;
    // The value at normalised time u in [0, 1] across the keys' time range (the curve as an ease).
    double EvaluateNormalized(double u) const;

    // Inserts a key in time order; returns its index. A key at an existing time replaces it.
    size_t AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }

    static constexpr double kStepTangent = std::numeric_limits<double>::infinity();

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine::tween
