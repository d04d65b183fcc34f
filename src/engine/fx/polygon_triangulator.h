#pragma once
// Triangulates a plane polygon with holes by ear clipping, holes first bridged into the outer
// ring. Used for the caps of cut meshes, whose sections can be concave and hollow, so a fan from
// a centre point would spill outside them.
#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

namespace engine::fx {

// Twice the signed area of a ring (positive when counter-clockwise).
double RingArea2(std::span<const glm::dvec2> points, const std::vector<uint32_t>& ring);

// Rings hold indices into points; the outer ring runs counter-clockwise, holes clockwise, and
// holes lie inside the outer ring. Returns counter-clockwise triangles as index triples; no
// triangle has zero area. Collinear points on the rings are kept (they are shared with the
// walls around the section).
std::vector<uint32_t> TriangulatePolygon(std::span<const glm::dvec2> points, std::vector<uint32_t> outer,
                                         const std::vector<std::vector<uint32_t>>& holes);

}  // namespace engine::fx
