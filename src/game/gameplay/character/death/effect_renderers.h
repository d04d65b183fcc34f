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
    // Drops the first material of each list: the body's own goes and the effect stays.
    void RemoveFirstMaterial() const;

    const std::vector<engine::Ref<engine::render::Renderer>>& Renderers() const { return renderers_; }

  private:
    std::vector<engine::Ref<engine::render::Renderer>> renderers_;
};

}  // namespace rumpus::gameplay::character
