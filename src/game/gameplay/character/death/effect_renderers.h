#pragma once
// The renderers a death effect paints over: the entity's skinned body alone when it has one,
// else every renderer of the entity and its children (held props included). The effect's
// material goes on the end of each list and one property block drives them all. Renderers that
// are gone by the time of a call are skipped.
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace rumpus::gameplay::character {

class EffectRenderers {
  public:
    // Chooses the renderers below entity and appends material (when not null) to their lists.
    void Take(engine::GameObject& entity, const std::shared_ptr<engine::render::Material>& material);
    void Apply(const engine::render::MaterialPropertyBlock& block) const;
    // The body's own materials go and the effect stays, drawing every part the own ones drew
    // (a body of one material just loses it; one of several colours has each replaced).
    void ReplaceOwnMaterials() const;

    const std::vector<engine::Ref<engine::render::Renderer>>& Renderers() const { return renderers_; }

  private:
    std::vector<engine::Ref<engine::render::Renderer>> renderers_;
    std::vector<size_t> ownCounts_;  // each renderer's materials before the effect's
    std::shared_ptr<engine::render::Material> material_;
};

}  // namespace rumpus::gameplay::character
