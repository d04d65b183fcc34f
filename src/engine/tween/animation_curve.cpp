/*
 * Stores keyframes sorted by time, one per time, and samples them as a piecewise cubic. The
 * constructor, the factories and the JSON reader all add their keys through AddKey, which keeps
 * that order. Evaluate depends on it for its binary search and for a span above zero between
 * neighbours.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine::tween {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const auto& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(double t0, double v0, double t1, double v1) {
    // With t0 equal to t1 the slope falls back to 0 instead of dividing by zero; the second key
    // then replaces the first, leaving a constant v1.
    const double slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(double t0, double v0, double t1, double v1) {
    return AnimationCurve({{t0, v0, 0.0, 0.0}, {t1, v1, 0.0, 0.0}});
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& keys) {
    AnimationCurve curve;
    for (const auto& k : keys) {
        curve.AddKey({k.value("time", 0.0), k.value("value", 0.0), k.value("inTangent", 0.0),
                      k.value("outTangent", 0.0)});
    }
    return curve;
}

size_t AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, double t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return static_cast<size_t>(it - keys_.begin());
}

double AnimationCurve::Evaluate(double time) const {
    if (keys_.empty()) return 0.0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The two range checks above leave time strictly inside the keys, so next has a predecessor
    // and is not end().
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](double t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // A step on either side of the segment holds the left value; an infinite tangent in the sum
    // below would give infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;

    const double span = b.time - a.time;
    const double s = (time - a.time) / span;
    const double s2 = s * s;
    const double s3 = s2 * s;
    const double h00 = 2.0 * s3 - 3.0 * s2 + 1.0;
    const double h10 = s3 - 2.0 * s2 + s;
    const double h01 = -2.0 * s3 + 3.0 * s2;
    const double h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span. Keys
    // (0, 0) and (2, 10) with flat tangents give s = 0.5 and h01 = 0.5 at time 1, so the value is
    // 5.
    return h00 * a.value + h10 * a.outTangent * span + h01 * b.value + h11 * b.inTangent * span;
}

double AnimationCurve::EvaluateNormalized(double u) const {
    if (keys_.empty()) return 0.0;
    const double t0 = keys_.front().time;
    const double t1 = keys_.back().time;
    // With keys from time 2 to 6, u = 0.25 samples time 3.
    return Evaluate(t0 + std::clamp(u, 0.0, 1.0) * (t1 - t0));
}

}  // namespace engine::tween
