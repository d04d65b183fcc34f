/*
 * Reads blend curves and durations from JSON, evaluates a curve's progress and picks the blend for
 * a pair of rigs. Malformed curves raise FieldError instead of falling back to a default.
 */
#include "engine/camera/camera_blend.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"

namespace engine::camera {

BlendCurve BlendCurve::FromJson(const nlohmann::json& value) {
    if (value.is_array()) return BlendCurve(tween::AnimationCurve::FromJson(value));
    if (!value.is_string())
        throw FieldError("a blend curve is a name or a list of keys, not " + value.dump());
    const auto name = value.get<std::string>();
    // A default-constructed curve holds CutBlend, the variant's first alternative.
    if (name == "Cut") return BlendCurve();
    if (auto ease = ParseEnum<tween::Ease>(name)) return BlendCurve(*ease);
    throw FieldError("unknown blend curve \"" + name + "\"");
}

double BlendCurve::Evaluate(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    if (auto* ease = std::get_if<tween::Ease>(&shape_)) return tween::Evaluate(*ease, t);
    if (auto* curve = std::get_if<tween::AnimationCurve>(&shape_)) return curve->EvaluateNormalized(t);
    // A cut has no shape to follow and is complete at any t, even 0.
    return 1.0;
}

BlendDefinition BlendDefinition::FromJson(const nlohmann::json& value) {
    BlendDefinition blend;
    if (auto it = value.find("curve"); it != value.end()) blend.curve = BlendCurve::FromJson(*it);
    ReadField(value, "duration", blend.duration);
    return blend;
}

// Returns a reference into pairs or to fallback, so copy it if either may change.
const BlendDefinition& FindBlend(const std::vector<PairBlend>& pairs, const BlendDefinition& fallback,
                                 const std::string& from, const std::string& to) {
    // Exact names get a pass of their own, so A to B wins even when listed after "*" to B.
    for (const auto& p : pairs)
        if (p.from == from && p.to == to) return p.blend;
    for (const auto& p : pairs)
        if ((p.from == "*" || p.from == from) && (p.to == "*" || p.to == to)) return p.blend;
    return fallback;
}

}  // namespace engine::camera
