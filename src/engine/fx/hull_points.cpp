#include "engine/fx/hull_points.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace engine::fx {

std::vector<glm::vec3> HullPoints(std::span<const glm::vec3> positions, int directions) {
    std::vector<glm::vec3> out;
    if (positions.empty() || directions <= 0) return out;
    // Directions spread evenly over the sphere (a golden-angle spiral).
    const double golden = 3.14159265358979323846 * (3.0 - std::sqrt(5.0));
    for (int k = 0; k < directions; ++k) {
        const double y = 1.0 - 2.0 * (k + 0.5) / directions;
        const double r = std::sqrt(std::max(0.0, 1.0 - y * y));
        const glm::vec3 dir(static_cast<float>(std::cos(golden * k) * r), static_cast<float>(y),
                            static_cast<float>(std::sin(golden * k) * r));
        size_t best = 0;
        float bestDot = glm::dot(positions[0], dir);
        for (size_t i = 1; i < positions.size(); ++i) {
            const float d = glm::dot(positions[i], dir);
            if (d > bestDot) {
                bestDot = d;
                best = i;
            }
        }
        if (std::find(out.begin(), out.end(), positions[best]) == out.end()) out.push_back(positions[best]);
    }
    return out;
}

bool SpansVolume(std::span<const glm::vec3> points, float tolerance) {
    if (points.size() < 4) return false;
    const glm::vec3 a = points[0];
    size_t bi = 1;
    for (size_t i = 1; i < points.size(); ++i)
        if (glm::length(points[i] - a) > glm::length(points[bi] - a)) bi = i;
    const glm::vec3 ab = points[bi] - a;
    if (glm::length(ab) <= tolerance) return false;
    glm::vec3 best{0.0f};
    for (const auto& p : points) {
        const glm::vec3 c = glm::cross(ab, p - a);
        if (glm::length(c) > glm::length(best)) best = c;
    }
    if (glm::length(best) <= tolerance * glm::length(ab)) return false;
    const glm::vec3 n = glm::normalize(best);
    for (const auto& p : points)
        if (std::abs(glm::dot(p - a, n)) > tolerance) return true;
    return false;
}

}  // namespace engine::fx
