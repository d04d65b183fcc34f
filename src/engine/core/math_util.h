#pragma once
// Small vector helpers shared by every layer. The one rule that matters: no NaN or infinity ever
// reaches the physics library, so directions are normalised only through SafeNormalize.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace engine {

// Shorter vectors count as no direction at all.
inline constexpr float kMinNormalizeLength = 1e-6f;

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The unit vector along v, or the zero vector when v is too short or not finite.
inline glm::vec3 SafeNormalize(const glm::vec3& v) {
    if (!IsFinite(v)) return glm::vec3(0.0f);
    float length = glm::length(v);
    if (!(length > kMinNormalizeLength)) return glm::vec3(0.0f);
    if (!std::isfinite(length)) {  // huge but finite: shrink first so the length fits in a float
        glm::vec3 a = glm::abs(v);
        glm::vec3 scaled = v / std::max(a.x, std::max(a.y, a.z));
        return scaled / glm::length(scaled);
    }
    return v / length;
}

// The same on the screen plane.
inline glm::vec2 SafeNormalize(const glm::vec2& v) { return glm::vec2(SafeNormalize(glm::vec3(v, 0.0f))); }

// v without its vertical part, normalised (zero when v points straight up or down).
inline glm::vec3 SafeNormalizeHorizontal(const glm::vec3& v) {
    return SafeNormalize(glm::vec3(v.x, 0.0f, v.z));
}

}  // namespace engine
