#pragma once
// Plain mesh arrays that any thread may build (a render::Mesh is made from them on the main
// thread), and a read-only view of either kind for the cutters.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/mesh.h"

namespace engine::fx {

struct MeshArrays {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::vector<uint32_t>> submeshes;

    size_t TriangleCount() const;
    bool Empty() const { return TriangleCount() == 0; }
    render::Bounds GetBounds() const;
    // Moves every position by offset.
    void Translate(const glm::vec3& offset);
    std::shared_ptr<render::Mesh> ToMesh(std::string name) const;
};

struct MeshView {
    std::span<const glm::vec3> positions;
    std::span<const glm::vec3> normals;  // empty, or one per position
    std::span<const glm::vec2> uvs;      // empty, or one per position
    std::span<const glm::vec4> colors;   // empty, or one per position
    std::span<const std::vector<uint32_t>> submeshes;

    static MeshView Of(const MeshArrays& m) { return {m.positions, m.normals, m.uvs, m.colors, m.submeshes}; }
    // The mesh must stay unchanged while the view is used.
    static MeshView Of(const render::Mesh& m);
};

}  // namespace engine::fx
