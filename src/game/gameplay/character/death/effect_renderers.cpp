#include "game/gameplay/character/death/effect_renderers.h"

#include "engine/render/skinned_mesh_renderer.h"

namespace rumpus::gameplay::character {

using engine::render::Renderer;

void EffectRenderers::Take(engine::GameObject& entity, const std::shared_ptr<engine::render::Material>& material) {
    renderers_.clear();
    if (auto* skinned = entity.GetComponentInChildren<engine::render::SkinnedMeshRenderer>())
        renderers_.emplace_back(skinned);
    else
        for (Renderer* renderer : entity.GetComponentsInChildren<Renderer>()) renderers_.emplace_back(renderer);
    if (!material) return;
    for (const auto& ref : renderers_) {
        auto materials = ref->SharedMaterials();
        materials.push_back(material);
        ref->SetSharedMaterials(std::move(materials));
    }
}

void EffectRenderers::Apply(const engine::render::MaterialPropertyBlock& block) const {
    for (const auto& ref : renderers_)
        if (Renderer* renderer = ref.Get()) renderer->SetPropertyBlock(block);
}

void EffectRenderers::RemoveFirstMaterial() const {
    for (const auto& ref : renderers_) {
        Renderer* renderer = ref.Get();
        if (!renderer || renderer->SharedMaterials().empty()) continue;
        auto materials = renderer->SharedMaterials();
        materials.erase(materials.begin());
        renderer->SetSharedMaterials(std::move(materials));
    }
}

}  // namespace rumpus::gameplay::character
