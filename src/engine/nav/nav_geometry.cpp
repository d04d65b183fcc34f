/*
 * Gathers triangles for a navigation bake, checks them and hashes them. AddBox turns a box into
 * eight corners and twelve triangles and passes them to AddMesh, which appends to the shared
 * lists. Validate tests indices, vertices and areas, and the Fingerprint methods run the raw bytes
 * of the geometry or the settings through a Hasher, so equal bytes in equal order give equal
 * values.
 */
#include "engine/nav/nav_geometry.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>

namespace engine::nav {
namespace {

// FNV-1a over raw bytes.
struct Hasher {
    uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Vector(const std::vector<T>& v) {
        // The length goes in first to keep list boundaries distinct: {1, 2} then {3} feeds in
        // other bytes than {1} then {2, 3}.
        size_t n = v.size();
        Bytes(&n, sizeof n);
        if (n) Bytes(v.data(), n * sizeof(T));
    }
};

}  // namespace

void NavGeometry::AddMesh(const std::vector<glm::vec3>& meshVertices,
                          const std::vector<uint32_t>& meshIndices, int area) {
    const auto base = static_cast<uint32_t>(vertices.size());
    // Pads triangles that were added without an area before the new ones arrive. With 2 such
    // triangles and a new mesh of 1 triangle with area 3, areas ends as {0, 0, 3}.
    areas.resize(indices.size() / 3, kWalkableArea);
    vertices.insert(vertices.end(), meshVertices.begin(), meshVertices.end());
    // Shifts indices past the vertices already present: with 8 there, index 2 becomes 10.
    for (auto i : meshIndices) indices.push_back(base + i);
    areas.resize(indices.size() / 3, static_cast<uint8_t>(area));
}

void NavGeometry::AddBox(const glm::vec3& c, const glm::vec3& h, int area) {
    AddBox(glm::mat4(1.0f), c, h, area);
}

void NavGeometry::AddBox(const glm::mat4& toWorld, const glm::vec3& c, const glm::vec3& h, int area) {
    std::vector<glm::vec3> v;
    // Corner 5 is binary 101, so it lies at +x, -y, +z before the matrix is applied.
    for (int i = 0; i < 8; ++i)
        v.push_back(glm::vec3(
            toWorld *
            glm::vec4(c + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z), 1.0f)));
    // Corner i has +x when bit 0, +y when bit 1, +z when bit 2; each face winds outwards.
    AddMesh(v, {2, 6, 7, 2, 7, 3,   // top (+y)
                0, 1, 5, 0, 5, 4,   // bottom (-y)
                1, 3, 7, 1, 7, 5,   // +x
                0, 4, 6, 0, 6, 2,   // -x
                4, 5, 7, 4, 7, 6,   // +z
                0, 2, 3, 0, 3, 1},  // -z
            area);
}

void NavGeometry::Validate() const {
    if (indices.empty() || indices.size() % 3 != 0)
        throw NavError("Navigation geometry needs whole triangles");
    for (auto i : indices)
        if (i >= vertices.size()) throw NavError(fmt::format("Navigation triangle index {} out of range", i));
    for (const auto& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            throw NavError("Navigation geometry has a vertex that is not finite");
    for (auto a : areas)
        if (a >= kNavAreaCount) throw NavError(fmt::format("Navigation area type {} is outside 0..15", a));
    for (const auto& b : areaBoxes)
        if (b.area < 0 || b.area >= kNavAreaCount)
            throw NavError(fmt::format("Navigation area type {} is outside 0..15", b.area));
}

uint64_t NavGeometry::Fingerprint() const {
    Hasher h;
    h.Vector(vertices);
    h.Vector(indices);
    h.Vector(areas);
    // Boxes go last at 28 bytes each, so their count need not be hashed. Their order matters here
    // as it does in the bake.
    for (const auto& b : areaBoxes) {
        h.Bytes(&b.min, sizeof b.min);
        h.Bytes(&b.max, sizeof b.max);
        h.Bytes(&b.area, sizeof b.area);
    }
    return h.value;
}

uint64_t NavBuildSettings::Fingerprint() const {
    // A new setting has to be listed here too, or changing it would leave the fingerprint as it
    // was.
    const float fields[] = {cellSize,      cellHeight,    agentHeight,          agentRadius,
                            agentMaxClimb, agentMaxSlope, regionMinSize,        regionMergeSize,
                            edgeMaxLength, edgeMaxError,  detailSampleDistance, detailSampleMaxError};
    Hasher h;
    h.Bytes(fields, sizeof fields);
    return h.value;
}

}  // namespace engine::nav
