/*
 * Poses a mesh by its bones, either as matrices for drawing or as a baked static mesh. Load fills
 * the mesh and the bone list, SkinMatrices turns the bones into one world-space matrix each, and
 * Geometry and BakeMesh both take their pose from there. Bone i, bind pose i and index i in the
 * vertex weights belong together, so the order of the bones must match the mesh.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/model/model.h"
#include "engine/model/model_builder.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/render_error.h"

namespace engine::render {

std::span<const glm::mat4> SkinnedMeshRenderer::SkinMatrices() {
    // The returned span views skin_: the next call overwrites it, and a changed bone count may
    // move it.
    skin_.resize(bones.size());
    static const std::vector<glm::mat4> none;
    const auto& bindPoses = sharedMesh ? sharedMesh->BindPoses() : none;
    const glm::mat4& fallback = GetTransform().LocalToWorld();
    for (size_t i = 0; i < bones.size(); ++i) {
        Transform* bone = bones[i].Get();
        glm::mat4 world = bone ? bone->LocalToWorld() : fallback;
        // A bone past the end of the bind poses uses its world matrix alone, as if its bind pose
        // were the identity.
        skin_[i] = i < bindPoses.size() ? world * bindPoses[i] : world;
    }
    skinFrame_ = Time::FrameCount();
    return skin_;
}

RenderGeometry SkinnedMeshRenderer::Geometry() {
    if (!sharedMesh) return {};
    if (bones.empty()) return {sharedMesh.get(), GetTransform().LocalToWorld(), {}};
    if (bones.size() > static_cast<size_t>(shader_sources::MaxBones)) {
        if (!reportedTooManyBones_)
            Log::Error("SkinnedMeshRenderer on {} has {} bones; at most {} can be drawn",
                       GetGameObject().Name(), bones.size(), shader_sources::MaxBones);
        reportedTooManyBones_ = true;
        return {};
    }
    // Reuses this frame's matrices if they were built already; the size test catches bones added
    // or removed since. skinFrame_ starts at the largest value, so the first draw builds them.
    if (skinFrame_ != Time::FrameCount() || skin_.size() != bones.size()) SkinMatrices();
    // The skin matrices already lead to world space, so the model matrix is the identity.
    return {sharedMesh.get(), glm::mat4(1.0f), skin_};
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) {
    if (!sharedMesh)
        throw RenderError("BakeMesh on " + GetGameObject().Name() + ": the renderer has no mesh");
    sharedMesh->Validate();
    const Mesh& source = *sharedMesh;
    auto skin = SkinMatrices();
    const glm::mat4& toWorld = GetTransform().LocalToWorld();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    // Per bone, not per vertex: the bone's matrix into this renderer's space and its normal matrix.
    const bool skinned = !skin.empty() && !source.BoneWeights().empty();
    std::vector<glm::mat4> boneLocal;
    std::vector<glm::mat3> boneNormal;
    if (skinned) {
        boneLocal.reserve(skin.size());
        boneNormal.reserve(skin.size());
        for (const auto& m : skin) {
            boneLocal.push_back(toLocal * m);
            // The inverse transpose keeps normals perpendicular to the surface under uneven scale.
            boneNormal.push_back(glm::transpose(glm::inverse(glm::mat3(boneLocal.back()))));
        }
    }
    // Used when vertices do not follow bones. Without bones the two matrices cancel out; with
    // bones but no weights the vertices count as world positions, matching the identity matrix
    // Geometry gives.
    const glm::mat4 still = skin.empty() ? toLocal * toWorld : toLocal;
    const glm::mat3 stillNormal = glm::transpose(glm::inverse(glm::mat3(still)));
    size_t n = source.VertexCount();
    std::vector<glm::vec3> positions(n), normals(n);
    for (size_t v = 0; v < n; ++v) {
        const glm::vec4 rest(source.Vertices()[v], 1.0f);
        const glm::vec3 normal = source.Normals().empty() ? glm::vec3(0, 1, 0) : source.Normals()[v];
        glm::vec3 position{0.0f}, transformed{0.0f};
        if (skinned) {
            const BoneWeight& w = source.BoneWeights()[v];
            // Blends by weight: 0.75 of x = 0 and 0.25 of x = 4 gives x = 1. The sum is not
            // divided by the total weight, so the weights should add up to 1; indices without a
            // bone are skipped.
            for (int k = 0; k < 4; ++k)
                if (w.weights[k] > 0.0f && w.indices[k] < skin.size()) {
                    position += glm::vec3(boneLocal[w.indices[k]] * rest) * w.weights[k];
                    transformed += boneNormal[w.indices[k]] * normal * w.weights[k];
                }
        } else {
            position = glm::vec3(still * rest);
            transformed = stillNormal * normal;
        }
        positions[v] = position;
        float length = glm::length(transformed);
        // Opposed normals can cancel out; the length test avoids dividing by nearly zero.
        normals[v] = length > 1e-12f ? transformed / length : glm::vec3(0, 1, 0);
    }
    out.SetVertices(std::move(positions));
    out.SetNormals(std::move(normals));
    out.SetUVs(source.UVs());
    out.SetColors(source.Colors());
    out.SetBoneWeights({});
    out.SetBindPoses({});
    out.SetSubMeshCount(source.SubMeshCount());
    for (size_t s = 0; s < source.SubMeshCount(); ++s) out.SetTriangles(source.Triangles(s), s);
    if (out.Name().empty()) out.SetName(source.Name() + " (baked)");
}

void SkinnedMeshRenderer::Load(const nlohmann::json& fields, LoadContext& ctx) {
    Renderer::Load(fields, ctx);
    if (auto it = fields.find("rootBone"); it != fields.end())
        rootBone = &ctx.Require(it->get<std::string>()).GetTransform();
    const std::vector<std::string>* jointNames = nullptr;
    if (auto it = fields.find("mesh"); it != fields.end()) {
        std::string name = it->get<std::string>();
        // A '#' marks a part of a model, which brings joint names and materials; other names are
        // built-in meshes.
        if (name.find('#') != std::string::npos) {
            const auto& part = model::RequireMesh(name);
            sharedMesh = part.mesh;
            jointNames = &part.jointNames;
            // Materials already set win over the model's.
            if (SharedMaterials().empty()) SetSharedMaterials(part.materials);
        } else {
            sharedMesh = BuiltinMesh(name);
        }
        if (!sharedMesh) throw RenderError("SkinnedMeshRenderer: unknown mesh " + it->dump());
    }
    // Listed bones win over the model's joint names; with neither, the bones stay as they were.
    if (auto it = fields.find("bones"); it != fields.end()) {
        bones.clear();
        for (const auto& path : *it) bones.emplace_back(&ctx.Require(path.get<std::string>()).GetTransform());
    } else if (jointNames) {
        // A model's skin finds its joints by name below the root bone, or in this object's tree.
        Transform& searchRoot = rootBone ? *rootBone.Get() : GetTransform().Root();
        bones.clear();
        for (const auto& joint : *jointNames) {
            Transform* bone = model::FindInTree(searchRoot, joint);
            if (!bone)
                throw RenderError("SkinnedMeshRenderer on " + GetGameObject().Name() + ": no bone named '" +
                                  joint + "'");
            bones.emplace_back(bone);
        }
    }
}

}  // namespace engine::render
