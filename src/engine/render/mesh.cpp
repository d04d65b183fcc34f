/*
 * Stores vertex arrays and index lists, and calls Touch() when drawable data changes. Arrays
 * arrive one at a time, so their lengths may disagree in between; Validate() is meant for when all
 * are in place.
 */
#include "engine/render/mesh.h"

#include <fmt/format.h>

#include "engine/render/render_error.h"

namespace engine::render {

// Bounds depend on positions alone, so this is the one setter that recomputes them. Normals are
// left as they were.
void Mesh::SetVertices(std::vector<glm::vec3> positions) {
    positions_ = std::move(positions);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetUVs(std::vector<glm::vec2> uvs) {
    uvs_ = std::move(uvs);
    Touch();
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    colors_ = std::move(colors);
    Touch();
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    boneWeights_ = std::move(weights);
    Touch();
}

// Does not call Touch(), so new bind poses alone do not mark the mesh as changed.
void Mesh::SetBindPoses(std::vector<glm::mat4> bindPoses) { bindPoses_ = std::move(bindPoses); }

// Shrinking discards the index lists past the end; growing adds empty ones.
void Mesh::SetSubMeshCount(size_t count) {
    submeshes_.resize(count);
    Touch();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, size_t submesh) {
    if (indices.size() % 3 != 0)
        throw RenderError(fmt::format("Mesh '{}': a triangle list needs a multiple of 3 indices, got {}",
                                      name_, indices.size()));
    // Setting submesh 2 on a mesh without any creates 0 and 1 as empty lists.
    if (submesh >= submeshes_.size()) submeshes_.resize(submesh + 1);
    submeshes_[submesh] = std::move(indices);
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(positions_.size(), glm::vec3(0));
    for (const auto& tris : submeshes_) {
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            // Bad indices are passed over here and left for Validate() to report.
            if (a >= positions_.size() || b >= positions_.size() || c >= positions_.size()) continue;
            // Left unnormalized on purpose of weighting: the length is twice the triangle's area,
            // so a right triangle with legs of 2 counts four times one with legs of 1.
            glm::vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (auto& n : normals) {
        // Vertices used by no triangle, or whose normals cancel out, get an up vector instead of a
        // division by zero.
        float len = glm::length(n);
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
    SetNormals(std::move(normals));
}

void Mesh::RecalculateBounds() {
    bounds_ = {};
    for (const auto& p : positions_) bounds_.Encapsulate(p);
}

void Mesh::Validate() const {
    size_t n = positions_.size();
    auto check = [&](size_t size, const char* what) {
        // An empty array means the attribute is absent and passes.
        if (size != 0 && size != n)
            throw RenderError(fmt::format("Mesh '{}' has {} {} for {} vertices", name_, size, what, n));
    };
    check(normals_.size(), "normals");
    check(uvs_.size(), "UVs");
    check(colors_.size(), "colours");
    check(boneWeights_.size(), "bone weights");
    for (size_t s = 0; s < submeshes_.size(); ++s)
        for (uint32_t index : submeshes_[s])
            if (index >= n)
                throw RenderError(
                    fmt::format("Mesh '{}' submesh {} uses vertex {} of {}", name_, s, index, n));
}

}  // namespace engine::render
