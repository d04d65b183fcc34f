#pragma once
// A few dozen points of a piece whose convex hull stands in for the piece in physics: the
// extreme vertex along each of a fixed set of directions. Cheap, and the same on every run.
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine::fx {

// At most 26 distinct points of `positions`: the extremes along the axes through a cube's faces,
// edges and corners (the first of equals in input order).
std::vector<glm::vec3> HullPoints(std::span<const glm::vec3> positions);

// Whether points span a solid: at least four of them not in one plane (tolerance in units).
bool SpansVolume(std::span<const glm::vec3> points, float tolerance = 1e-5f);

}  // namespace engine::fx
