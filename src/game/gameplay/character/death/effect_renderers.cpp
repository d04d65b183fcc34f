/*
 * Lays one extra material over a body's renderers and can later leave it there alone. Take must
 * come first: it fills the renderer list, the parallel list of material counts and the kept
 * material from which Apply and ReplaceOwnMaterials work.
 */
#include "game/gameplay/character/death/effect_renderers.h"

#include <algorithm>

#include "engine/render/skinned_mesh_renderer.h"

namespace rumpus::gameplay::character {

using engine::render::Renderer;

void EffectRenderers::Take(engine::GameObject& entity,
                           const std::shared_ptr<engine::render::Material>& material) {
    renderers_.clear();
    ownCounts_.clear();
    material_ = material;
    if (auto* skinned = entity.GetComponentInChildren<engine::render::SkinnedMeshRenderer>())
        renderers_.emplace_back(skinned);
    else
        for (Renderer* renderer : entity.GetComponentsInChildren<Renderer>())
            renderers_.emplace_back(renderer);
    // Counted before the append below: a body of two materials records 2, although its list then
    // holds 3.
    for (const auto& ref : renderers_) ownCounts_.push_back(ref->SharedMaterials().size());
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

void EffectRenderers::ReplaceOwnMaterials() const {
    if (!material_) return;
    // One copy of the effect for each former own material, but at least one: counts of 3 and 0
    // give lists of 3 and 1.
    for (size_t i = 0; i < renderers_.size(); ++i)
        if (Renderer* renderer = renderers_[i].Get())
            renderer->SetSharedMaterials(std::vector<std::shared_ptr<engine::render::Material>>(
                std::max<size_t>(ownCounts_[i], 1), material_));
}

}  // namespace rumpus::gameplay::character
