/*
 * Holds the materials and the property block of a drawable component and turns them into draw
 * items. A derived class supplies mesh, transform and bones through Geometry, which both Submit
 * and GetBounds call afresh. Materials are shared between renderers until GetMaterial swaps the
 * first for a private copy. Enabled renderers sit in a shared set that AllRenderers exposes.
 */
#include "engine/render/renderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/render/active_set.h"
#include "engine/render/mesh.h"

namespace engine::render {
// The set holds raw pointers, so this one must be gone before the object's memory is.
Renderer::~Renderer() { ActiveSet<Renderer>::Of().Remove(this); }
void Renderer::OnEnable() { ActiveSet<Renderer>::Of().Add(this); }
void Renderer::OnDisable() { ActiveSet<Renderer>::Of().Remove(this); }
const std::vector<Renderer*>& Renderer::AllRenderers() { return ActiveSet<Renderer>::Of().Items(); }

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    // The new first material may be shared with others, so the next GetMaterial has to copy again.
    ownsFirstMaterial_ = false;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_[0] = std::move(material);
    ownsFirstMaterial_ = false;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    // The copy replaces the first slot, so SharedMaterial returns it from then on and later calls
    // here hand out the same object. Use SharedMaterial for reading, to avoid making a copy.
    if (!ownsFirstMaterial_) {
        materials_[0] = std::make_shared<Material>(*materials_[0]);
        ownsFirstMaterial_ = true;
    }
    return materials_[0];
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
    // Setting an empty block counts as having none, so draw items then carry a null block.
    hasBlock_ = !block.Empty();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    out = hasBlock_ ? block_ : MaterialPropertyBlock{};
}

void Renderer::ClearPropertyBlock() {
    block_.Clear();
    hasBlock_ = false;
}

Bounds Renderer::GetBounds() {
    RenderGeometry g = Geometry();
    if (!g.mesh) return {};
    if (g.bones.empty()) return g.mesh->GetBounds().Transformed(g.model);
    // Skinned: the box around the bones' reach, good enough for culling and camera framing.
    Bounds b;
    // Bone matrices already lead to world space, so the model matrix is not applied. Each bone
    // moves the box of the whole mesh, which makes the result larger than a tight fit.
    for (const auto& bone : g.bones) b.Encapsulate(g.mesh->GetBounds().Transformed(bone));
    return b;
}

void Renderer::Submit(RenderFrame& frame) {
    RenderGeometry g = Geometry();
    if (!g.mesh || g.mesh->SubMeshCount() == 0) return;
    const size_t submeshes = g.mesh->SubMeshCount();
    uint32_t layerMask = 1u << (GetGameObject().Layer() & 31);
    // With 2 submeshes and 3 materials, the first two draw submeshes 0 and 1 and the third draws
    // both again: 4 items. A submesh whose material is null or missing gets no item of its own.
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (!materials_[i]) continue;
        // Within the submesh count a material draws its own submesh; beyond it, a pass over all.
        const size_t first = i < submeshes ? i : 0;
        const size_t end = i < submeshes ? i + 1 : submeshes;
        for (size_t s = first; s < end; ++s) {
            DrawItem item;
            item.mesh = g.mesh;
            item.submesh = static_cast<uint32_t>(s);
            item.material = materials_[i].get();
            // Points into this renderer, so a block changed between Submit and drawing changes
            // what is drawn.
            item.block = hasBlock_ ? &block_ : nullptr;
            item.model = g.model;
            item.bones = g.bones;
            item.layerMask = layerMask;
            item.castShadows = castShadows;
            frame.items.push_back(item);
        }
    }
}

void Renderer::Load(const nlohmann::json& fields, LoadContext&) {
    static const FieldTable<Renderer> table{{"castShadows", &Renderer::castShadows}};
    table.Read(fields, *this);
    if (auto it = fields.find("materials"); it != fields.end()) {
        std::vector<std::shared_ptr<Material>> materials;
        for (const auto& m : *it)
            materials.push_back(m.is_string() ? Material::Load(m.get<std::string>())
                                              : Material::FromJson(m, GetGameObject().Name()));
        SetSharedMaterials(std::move(materials));
    }
    // Read after "materials", so when both are given the colour replaces only the first material.
    if (auto it = fields.find("color"); it != fields.end())
        SetSharedMaterial(Material::Lit(ParseColor(*it), GetGameObject().Name()));
}

}  // namespace engine::render
