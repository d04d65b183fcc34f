#pragma once
// A mesh built from arrays: positions with optional normals, UVs, colours and bone weights,
// and one index list per submesh (each submesh is drawn with the renderer's material of the same
// index). Changing an array marks the GPU copy for re-upload.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/resource_id.h"

namespace engine::render {

// Up to four bones per vertex; weights should sum to 1.
struct BoneWeight {
    glm::u8vec4 indices{0};
    glm::vec4 weights{1, 0, 0, 0};
};

class Mesh : public GpuResource {
  public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void SetVertices(std::vector<glm::vec3> positions);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUVs(std::vector<glm::vec2> uvs);
    void SetColors(std::vector<glm::vec4> colors);
    void SetBoneWeights(std::vector<BoneWeight> weights);
    // Inverse bind matrices, one per bone of the skin the mesh was modelled for.
    void SetBindPoses(std::vector<glm::mat4> bindPoses);
    void SetSubMeshCount(size_t count);
    // Triangle list of one submesh (three indices per triangle); grows the submesh count if needed.
    void SetTriangles(std::vector<uint32_t> indices, size_t submesh = 0);

    const std::vector<glm::vec3>& Vertices() const { return positions_; }
    const std::vector<glm::vec3>& Normals() const { return normals_; }
    const std::vector<glm::vec2>& UVs() const { return uvs_; }
    const std::vector<glm::vec4>& Colors() const { return colors_; }
    const std::vector<BoneWeight>& BoneWeights() const { return boneWeights_; }
    const std::vector<glm::mat4>& BindPoses() const { return bindPoses_; }
    size_t SubMeshCount() const { return submeshes_.size(); }
    const std::vector<uint32_t>& Triangles(size_t submesh = 0) const { return submeshes_.at(submesh); }
    const std::vector<std::vector<uint32_t>>& SubMeshes() const { return submeshes_; }
    size_t VertexCount() const { return positions_.size(); }

    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds_; }

    // Throws RenderError when an array's length differs from the vertex count or an index is
    // out of range; the renderer calls it before every upload.
    void Validate() const;

  private:
    std::string name_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<glm::mat4> bindPoses_;
    std::vector<std::vector<uint32_t>> submeshes_;
    Bounds bounds_;
};

}  // namespace engine::render
