#pragma once
// Draws a mesh deformed by bones: each vertex follows up to four bone transforms by weight.
// Skin matrix i = bone i's world matrix x the mesh's inverse bind pose i.
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine::render {

class SkinnedMeshRenderer final : public Renderer {
  public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    RenderGeometry Geometry() override;
    // World-space skin matrices of the current pose (a bone that is gone stands still at the
    // renderer's transform).
    std::span<const glm::mat4> SkinMatrices();
    // The current pose as a static mesh in this renderer's local space: drawn with this
    // renderer's transform it covers exactly what the skinned mesh shows. Keeps UVs, colours
    // and submeshes; drops bone weights.
    void BakeMesh(Mesh& out);

    // "mesh" as MeshFilter's; "bones" and "rootBone" are object paths in the same data (without
    // "bones", a model's mesh finds its joints by name).
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  private:
    std::vector<glm::mat4> skin_;
    uint64_t skinFrame_ = ~0ull;
    bool reportedTooManyBones_ = false;
};

}  // namespace engine::render
