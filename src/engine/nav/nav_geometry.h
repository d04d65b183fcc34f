#pragma once
// What a navigation mesh is baked from: triangles (facing up by the right-hand rule, as exported
// meshes are), an area type per triangle, boxes that re-mark the areas inside them, and the
// agent's size and reach.
#include <cstdint>
#include <glm/glm.hpp>
#include <stdexcept>
#include <vector>

namespace engine::nav {

class NavError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Area types 0..15; a mask has bit i for area i.
using NavAreaMask = uint32_t;
inline constexpr int kNavAreaCount = 16;
inline constexpr int kWalkableArea = 0;
inline constexpr int kNotWalkableArea = 1;  // left out of the mesh
inline constexpr NavAreaMask kAllAreas = 0xFFFFu;
inline constexpr NavAreaMask AreaBit(int area) {
    return area >= 0 && area < kNavAreaCount ? NavAreaMask{1} << area : 0;
}

struct NavAreaBox {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    int area = kWalkableArea;
};

struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;      // three per triangle
    std::vector<uint8_t> areas;         // one per triangle; missing entries are kWalkableArea
    std::vector<NavAreaBox> areaBoxes;  // applied in order, after the triangles

    // Appends triangles (indices relative to the given vertices) of one area type.
    void AddMesh(const std::vector<glm::vec3>& meshVertices, const std::vector<uint32_t>& meshIndices,
                 int area = kWalkableArea);
    // Appends a solid box (12 triangles facing outwards): its top is walkable, its sides block.
    void AddBox(const glm::vec3& center, const glm::vec3& halfExtents, int area = kWalkableArea);
    // The same box in an object's own space, placed by its local-to-world matrix (rotated and
    // scaled boxes; a mirroring matrix would turn its faces inwards).
    void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& halfExtents,
                int area = kWalkableArea);
    // Throws NavError for indices out of range, non-finite vertices or bad area types.
    void Validate() const;
    // Changes whenever anything that shapes the bake changes.
    uint64_t Fingerprint() const;
};

struct NavBuildSettings {
    float cellSize = 0.2f;        // horizontal voxel size
    float cellHeight = 0.1f;      // vertical voxel size
    float agentHeight = 2.0f;     // clearance needed under ceilings
    float agentRadius = 0.5f;     // how far the mesh keeps from walls
    float agentMaxClimb = 0.4f;   // highest step walked up
    float agentMaxSlope = 45.0f;  // steepest walkable slope, degrees
    float regionMinSize = 8.0f;   // smallest island kept, in cells (squared)
    float regionMergeSize = 20.0f;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
    uint64_t Fingerprint() const;
};

}  // namespace engine::nav
