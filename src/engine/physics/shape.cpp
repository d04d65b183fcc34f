/*
 * Answers geometric questions about the shape variant by visiting it with one lambda per
 * alternative, keeping no state between calls. Poses carry no scale, so an object's scale has to
 * be baked in through ScaledShape before bounds or closest points are asked for. ValidateShape
 * establishes what the other code relies on, such as sizes that are not negative and triangle
 * indices in range. Closest points are worked out in the shape's local space and carried back
 * through the pose.
 */
#include "engine/physics/shape.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/math_util.h"

namespace engine::physics {
namespace {

// Merges several lambdas into one callable whose overloads std::visit chooses from. A new
// alternative in Shape stops each visit below from compiling until it gets a lambda of its own.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment of zero length gives t = 0 and so returns a, avoiding 0 / 0; a capsule no longer
    // than its two caps leads here. Otherwise the projection is clamped to the ends: from
    // (0,-0.5,0) to (0,0.5,0), the point (1,2,0) gives 2.5, clamped to 1, hence the upper end.
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// Closest point on triangle abc to p (the usual Voronoi-region walk).
glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    // The corner and edge regions are tested before the face, and each test returns at once, so
    // the face formula at the end runs only when the projection falls inside the triangle.
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // d1 - d3 equals the squared length of ab, so the quotient is the position along that edge.
    // With a = (0,0,0), b = (4,0,0), c = (0,4,0) and p = (1,-2,0), d1 is 4 and d3 is -12, giving 4
    // / 16 = 0.25 and the point (1,0,0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc are unnormalized barycentric weights; dividing by their sum turns them into
    // the shares of a, b and c.
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

glm::vec3 CapsuleAxis(int axis) {
    glm::vec3 v(0.0f);
    // The axis is clamped because ValidateShape does not check it: 5 is treated as 2 and -1 as 0,
    // which keeps the vector index in range.
    v[std::clamp(axis, 0, 2)] = 1.0f;
    return v;
}

void Require(bool ok, const char* what) {
    if (!ok) throw PhysicsError(fmt::format("Invalid collider geometry: {}", what));
}

}  // namespace

Shape ScaledShape(const Shape& shape, const glm::vec3& scale) {
    // Boxes, spheres and capsules look the same mirrored, so they use the absolute scale and their
    // sizes stay non-negative. Hulls and meshes use the signed scale, which really mirrors their
    // points.
    glm::vec3 s = glm::abs(scale);
    return std::visit(Overloaded{
                          [&](const BoxShape& b) -> Shape { return BoxShape{b.halfExtents * s}; },
                          [&](const SphereShape& sp) -> Shape {
                              // A sphere cannot become an ellipsoid, so radius 0.5 under scale
                              // (1,2,3) grows to 1.5.
                              return SphereShape{sp.radius * std::max({s.x, s.y, s.z})};
                          },
                          [&](const CapsuleShape& c) -> Shape {
                              int axis = std::clamp(c.axis, 0, 2);
                              // Takes the larger scale of the two axes across the capsule. For
                              // axis 1 these are z and x, so scale (2,3,1) turns radius 0.5 and
                              // height 2 into radius 1 and height 6.
                              float radial = MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
                              return CapsuleShape{c.radius * radial, c.height * s[axis], axis};
                          },
                          [&](const ConvexHullShape& h) -> Shape {
                              ConvexHullShape out{h.points};
                              for (auto& p : out.points) p *= scale;
                              return out;
                          },
                          [&](const TriangleMeshShape& m) -> Shape {
                              TriangleMeshShape out{m.vertices, m.indices};
                              for (auto& v : out.vertices) v *= scale;
                              return out;
                          },
                      },
                      shape);
}

void ValidateShape(const Shape& shape) {
    std::visit(
        Overloaded{
            [](const BoxShape& b) {
                Require(IsFinite(b.halfExtents) &&
                            glm::all(glm::greaterThanEqual(b.halfExtents, glm::vec3(0.0f))),
                        "box half extents must be finite and not negative");
            },
            [](const SphereShape& s) { Require(IsFinite(s.radius) && s.radius >= 0.0f, "sphere radius"); },
            [](const CapsuleShape& c) {
                // A height below twice the radius is accepted; the bounds and closest-point code
                // treat such a capsule as a sphere.
                Require(IsFinite(c.radius) && IsFinite(c.height) && c.radius >= 0.0f && c.height >= 0.0f,
                        "capsule radius and height");
            },
            [](const ConvexHullShape& h) {
                // Four points are the fewest that can enclose a volume.
                Require(h.points.size() >= 4, "a convex hull needs at least 4 points");
                for (const auto& p : h.points) Require(IsFinite(p), "convex hull point is not finite");
            },
            [](const TriangleMeshShape& m) {
                Require(!m.indices.empty() && m.indices.size() % 3 == 0, "triangle indices come in threes");
                // ClosestPointOnShape reads vertices through these indices without checking them,
                // so an index out of range must be refused here.
                for (auto i : m.indices) Require(i < m.vertices.size(), "triangle index out of range");
                for (const auto& v : m.vertices) Require(IsFinite(v), "mesh vertex is not finite");
            },
        },
        shape);
}

// Defined by exclusion: an alternative added to Shape counts as convex unless it is named here.
bool IsConvex(const Shape& shape) { return !std::holds_alternative<TriangleMeshShape>(shape); }

Bounds ShapeBounds(const Shape& shape, const Pose& pose) {
    auto fromPoints = [&](const std::vector<glm::vec3>& points) {
        // Starts inside out, so the first point sets both corners.
        Bounds b{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
        for (const auto& p : points) {
            glm::vec3 w = pose.TransformPoint(p);
            b.min = glm::min(b.min, w);
            b.max = glm::max(b.max, w);
        }
        // Without points the corners would stay infinite, so the bounds collapse to the pose's
        // position.
        if (points.empty()) b = {pose.position, pose.position};
        return b;
    };
    auto fromBox = [&](const glm::vec3& half) {
        glm::mat3 r = glm::mat3_cast(pose.rotation);
        // The columns of r are the box's axes in world space, and summing their absolute, scaled
        // components gives the enclosing half size. Turned 90 degrees about z, half extents
        // (1,2,3) become (2,1,3).
        glm::vec3 e = glm::abs(r[0]) * half.x + glm::abs(r[1]) * half.y + glm::abs(r[2]) * half.z;
        return Bounds{pose.position - e, pose.position + e};
    };
    return std::visit(Overloaded{
                          [&](const BoxShape& b) { return fromBox(b.halfExtents); },
                          [&](const SphereShape& s) { return fromBox(glm::vec3(s.radius)); },
                          [&](const CapsuleShape& c) {
                              glm::vec3 half(c.radius);
                              // Along its axis a capsule never reaches less than its radius, even
                              // when the height is smaller than the two caps.
                              half[std::clamp(c.axis, 0, 2)] = std::max(c.height * 0.5f, c.radius);
                              return fromBox(half);
                          },
                          [&](const ConvexHullShape& h) { return fromPoints(h.points); },
                          [&](const TriangleMeshShape& m) { return fromPoints(m.vertices); },
                      },
                      shape);
}

std::optional<glm::vec3> ClosestPointOnShape(const Shape& shape, const Pose& pose, const glm::vec3& point) {
    // The pose only rotates and moves, so lengths measured in local space equal world lengths.
    glm::vec3 local = pose.InverseTransformPoint(point);
    return std::visit(Overloaded{
                          [&](const BoxShape& b) -> std::optional<glm::vec3> {
                              // Clamping leaves an inner point where it is and moves an outer one
                              // to the surface: with half extents 0.5, (2,0.1,0) goes to
                              // (0.5,0.1,0).
                              return pose.TransformPoint(glm::clamp(local, -b.halfExtents, b.halfExtents));
                          },
                          [&](const SphereShape& s) -> std::optional<glm::vec3> {
                              float d = glm::length(local);
                              // Returns the caller's own point to avoid rounding through the pose.
                              // Past this line d is greater than a non-negative radius, so the
                              // division is never by zero.
                              if (d <= s.radius) return point;
                              return pose.TransformPoint(local * (s.radius / d));
                          },
                          [&](const CapsuleShape& c) -> std::optional<glm::vec3> {
                              // Half the segment between the cap centres: radius 0.5 and height 2
                              // give 0.5. The floor at zero reduces a short capsule to a sphere.
                              glm::vec3 axis =
                                  CapsuleAxis(c.axis) * std::max(0.0f, c.height * 0.5f - c.radius);
                              glm::vec3 core = ClosestOnSegment(-axis, axis, local);
                              glm::vec3 offset = local - core;
                              float d = glm::length(offset);
                              if (d <= c.radius) return point;
                              return pose.TransformPoint(core + offset * (c.radius / d));
                          },
                          [&](const ConvexHullShape&) -> std::optional<glm::vec3> { return std::nullopt; },
                          [&](const TriangleMeshShape& m) -> std::optional<glm::vec3> {
                              glm::vec3 best = local;
                              float bestDistance = INFINITY;
                              for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                                  glm::vec3 q = ClosestOnTriangle(local, m.vertices[m.indices[i]],
                                                                  m.vertices[m.indices[i + 1]],
                                                                  m.vertices[m.indices[i + 2]]);
                                  // Squared distances are enough for ranking; on a tie the earlier
                                  // triangle stays.
                                  float d = glm::dot(q - local, q - local);
                                  if (d < bestDistance) {
                                      bestDistance = d;
                                      best = q;
                                  }
                              }
                              return pose.TransformPoint(best);
                          },
                      },
                      shape);
}

}  // namespace engine::physics
