/*
 * Builds closed meshes of known shape to feed to a cutter, and measures what comes back. Box and
 * LPrism give every flat face its own vertices, while Torus shares vertices between neighbouring
 * faces, so both layouts get cut; the triangles go into submesh 0. SignedVolume, TriangleArea and
 * Closed then read a MeshArrays three indices at a time. Closed compares positions through KeyOf
 * rather than indices, so duplicated vertices do not open a seam.
 */
#pragma once
// Closed, outward-wound test solids for the cutters, and the checks every cut half must pass.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <tuple>

#include "engine/fx/mesh_arrays.h"

namespace fx_test {

using engine::fx::MeshArrays;

// Appends a flat quad a b c d (counter-clockwise seen from outside).
inline void Quad(MeshArrays& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // The normal follows from the winding of a, b and c, so these three must not lie on one line,
    // or normalize would divide by zero.
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (auto p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.emplace_back(p.x, p.y);
    }
    if (m.submeshes.empty()) m.submeshes.emplace_back();
    m.submeshes[0].insert(m.submeshes[0].end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A flat-shaded box: every face has its own four vertices.
inline MeshArrays Box(glm::vec3 lo, glm::vec3 hi) {
    MeshArrays m;
    auto P = [&](int x, int y, int z) {
        return glm::vec3(x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z);
    };
    Quad(m, P(1, 0, 0), P(1, 1, 0), P(1, 1, 1), P(1, 0, 1));
    Quad(m, P(0, 0, 0), P(0, 0, 1), P(0, 1, 1), P(0, 1, 0));
    Quad(m, P(0, 1, 0), P(0, 1, 1), P(1, 1, 1), P(1, 1, 0));
    Quad(m, P(0, 0, 0), P(1, 0, 0), P(1, 0, 1), P(0, 0, 1));
    Quad(m, P(0, 0, 1), P(1, 0, 1), P(1, 1, 1), P(0, 1, 1));
    Quad(m, P(0, 0, 0), P(0, 1, 0), P(1, 1, 0), P(1, 0, 0));
    return m;
}

// A smooth torus around y (shared vertices), major radius R, minor r.
inline MeshArrays Torus(float R = 1.0f, float r = 0.35f, int major = 32, int minor = 16) {
    MeshArrays m;
    m.submeshes.emplace_back();
    const float tau = 6.28318530718f;
    for (int i = 0; i < major; ++i)
        for (int j = 0; j < minor; ++j) {
            float u = tau * i / major, v = tau * j / minor;
            glm::vec3 centre(std::cos(u) * R, 0, std::sin(u) * R);
            glm::vec3 n(std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u));
            m.positions.push_back(centre + n * r);
            m.normals.push_back(n);
            m.uvs.emplace_back(float(i) / major, float(j) / minor);
        }
    // The modulo sends the ring after the last back to ring 0: with 32 by 16, id(32, 3) is 3.
    // Sharing the seam's vertices keeps it closed to the bit, where cos and sin of a full turn
    // could round differently.
    auto id = [&](int i, int j) { return uint32_t(((i + major) % major) * minor + (j + minor) % minor); };
    for (int i = 0; i < major; ++i)
        for (int j = 0; j < minor; ++j)
            m.submeshes[0].insert(m.submeshes[0].end(), {id(i, j), id(i, j + 1), id(i + 1, j + 1), id(i, j),
                                                         id(i + 1, j + 1), id(i + 1, j)});
    return m;
}

// An L-shaped prism along z (a concave section for cuts across z), flat-shaded.
inline MeshArrays LPrism() {
    const glm::vec2 outline[] = {{0, 0}, {2, 0}, {2, 0.7f}, {0.7f, 0.7f}, {0.7f, 2}, {0, 2}};
    MeshArrays m;
    const float z0 = -0.5f, z1 = 0.5f;
    for (int i = 0; i < 6; ++i) {
        glm::vec2 a = outline[i], b = outline[(i + 1) % 6];
        // The first Quad creates submesh 0, so the walls have to come before the caps, which
        // insert into it directly.
        Quad(m, {a, z0}, {b, z0}, {b, z1}, {a, z1});
    }
    // End caps: a fan from the corner (0, 0), which sees the whole L.
    for (float z : {z0, z1}) {
        const glm::vec3 n(0, 0, z > 0 ? 1 : -1);
        const uint32_t base = static_cast<uint32_t>(m.positions.size());
        for (auto p : outline) {
            m.positions.emplace_back(p, z);
            m.normals.push_back(n);
            m.uvs.push_back(p);
        }
        // Six corners give four triangles, i from 1 to 4. The outline runs counter-clockwise seen
        // from +z, so the lower cap swaps two indices to face -z.
        for (uint32_t i = 1; i + 1 < 6; ++i) {
            if (z > 0)
                m.submeshes[0].insert(m.submeshes[0].end(), {base, base + i, base + i + 1});
            else
                m.submeshes[0].insert(m.submeshes[0].end(), {base, base + i + 1, base + i});
        }
    }
    return m;
}

// Sums signed tetrahedra between the origin and the triangles. For a closed, outward-wound mesh
// that is the enclosed volume wherever the origin lies; inside-out winding makes it negative. A
// unit cube around the origin gets 0.5 * 1 / 3 = 1/6 from a face, and 1 from six.
inline double SignedVolume(const MeshArrays& m) {
    double v = 0.0;
    for (const auto& s : m.submeshes)
        for (size_t t = 0; t + 2 < s.size(); t += 3) {
            glm::dvec3 a = m.positions[s[t]], b = m.positions[s[t + 1]], c = m.positions[s[t + 2]];
            v += glm::dot(a, glm::cross(b, c)) / 6.0;
        }
    return v;
}

// Here t is the position in s of the triangle's first index, not the triangle's number.
inline double TriangleArea(const MeshArrays& m, const std::vector<uint32_t>& s, size_t t) {
    glm::dvec3 a = m.positions[s[t]], b = m.positions[s[t + 1]], c = m.positions[s[t + 2]];
    return glm::length(glm::cross(b - a, c - a)) * 0.5;
}

using Key = std::tuple<float, float, float>;
// There is no tolerance: points weld only when their coordinates are equal floats.
inline Key KeyOf(glm::vec3 p) {
    return {p.x == 0 ? 0.0f : p.x, p.y == 0 ? 0.0f : p.y, p.z == 0 ? 0.0f : p.z};
}

// Welded by position, every directed edge is walked exactly once each way.
inline ::testing::AssertionResult Closed(const MeshArrays& m) {
    std::map<std::pair<Key, Key>, int> edges;
    for (const auto& s : m.submeshes)
        for (size_t t = 0; t + 2 < s.size(); t += 3)
            for (int k = 0; k < 3; ++k)
                ++edges[{KeyOf(m.positions[s[t + k]]), KeyOf(m.positions[s[t + (k + 1) % 3]])}];
    // A hole shows up as a missing way back, a doubled face as a count of 2. A mesh without
    // triangles has no edges and passes.
    for (const auto& [e, count] : edges) {
        auto back = edges.find({e.second, e.first});
        int other = back == edges.end() ? 0 : back->second;
        if (count != 1 || other != 1) {
            auto [x, y, z] = e.first;
            return ::testing::AssertionFailure()
                   << "edge from (" << x << ", " << y << ", " << z << ") walked " << count << " times, back "
                   << other << " times";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace fx_test
