/*
 * Picks a small set of extreme points to stand for a mesh's hull, and tests whether points enclose
 * a volume. HullPoints finds the lowest and highest vertex along each axis in one pass, then
 * gathers the distinct ones. SpansVolume widens from a longest edge to a plane and then looks for
 * a point off that plane.
 */
#include "engine/fx/hull_points.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <iterator>
#include <limits>

namespace engine::fx {

std::vector<glm::vec3> HullPoints(std::span<const glm::vec3> positions) {
    // The 13 axes through a cube's faces, edges and corners, each walked both ways: sums and
    // differences of coordinates, so a vertex costs additions only.
    constexpr int kAxes = 13;
    float lo[kAxes], hi[kAxes];
    size_t loAt[kAxes] = {}, hiAt[kAxes] = {};
    std::fill(std::begin(lo), std::end(lo), std::numeric_limits<float>::infinity());
    std::fill(std::begin(hi), std::end(hi), -std::numeric_limits<float>::infinity());
    for (size_t i = 0; i < positions.size(); ++i) {
        const glm::vec3 p = positions[i];
        // The sums are not divided by the axis length, which is harmless because values are
        // compared only within one axis.
        const float v[kAxes] = {p.x,
                                p.y,
                                p.z,
                                p.x + p.y,
                                p.x - p.y,
                                p.x + p.z,
                                p.x - p.z,
                                p.y + p.z,
                                p.y - p.z,
                                p.x + p.y + p.z,
                                p.x + p.y - p.z,
                                p.x - p.y + p.z,
                                -p.x + p.y + p.z};
        for (int k = 0; k < kAxes; ++k) {
            // The strict comparisons keep the first of equal vertices.
            if (v[k] < lo[k]) lo[k] = v[k], loAt[k] = i;
            if (v[k] > hi[k]) hi[k] = v[k], hiAt[k] = i;
        }
    }
    std::vector<glm::vec3> out;
    // Without input the indices are still 0 and would read past the span.
    if (positions.empty()) return out;
    // A vertex is often extreme on several axes but is added once: an axis-aligned box gives its 8
    // corners, not 26 points.
    for (int k = 0; k < kAxes; ++k)
        for (size_t at : {loAt[k], hiAt[k]})
            if (std::find(out.begin(), out.end(), positions[at]) == out.end()) out.push_back(positions[at]);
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
        // The cross product's length is the length of ab times the point's distance from that
        // line, so the longest one marks the farthest point. The tolerance below is scaled by the
        // same length.
        const glm::vec3 c = glm::cross(ab, p - a);
        if (glm::length(c) > glm::length(best)) best = c;
    }
    if (glm::length(best) <= tolerance * glm::length(ab)) return false;
    const glm::vec3 n = glm::normalize(best);
    // The dot product with the unit normal is the distance from the plane: the corners of a flat
    // square all give 0, so the answer is false.
    for (const auto& p : points)
        if (std::abs(glm::dot(p - a, n)) > tolerance) return true;
    return false;
}

}  // namespace engine::fx
