#pragma once
// Death by frost: ice creeps over the body for freezeTime (real time, so slow motion does not
// stretch it), then the body shatters into pieces that fly off with the hit. A skinned body's
// pieces are cut from its pose on the thread pool while it freezes; other bodies use the
// fracture geometry they carry.
// Fields (JSON): "damageType", "fractureTemplate" (content path of the piece template),
// "freezeTime" (1.2), "pushCoef" (1), "frozeParticleOffset" ([0, 1, 0]), "seed" (1).
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_property.h"
#include "engine/tween/tween.h"
#include "game/gameplay/character/death/effect_renderers.h"
#include "game/gameplay/character/hits/death_processor.h"
#include "game/gameplay/character/hits/processor_settings.h"

namespace rumpus::gameplay::character {

class FreezeProcessor : public DeathProcessor {
  public:
    static constexpr int kPieces = 10;

    std::string fractureTemplate;
    float freezeTime = 1.2f;
    float pushCoef = 1.0f;
    glm::vec3 frozeParticleOffset{0.0f, 1.0f, 0.0f};
    uint64_t seed = 1;

    void Inject(ioc::Resolver& r) override;
    void Process(Entity& entity, const HitInfo& hit) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void ViewStarted() override { ReadAssets(); }

  private:
    std::shared_ptr<ProcessorSettings> settings_;
    void ReadAssets();
    void Apply(float frost);

    bool assetsRead_ = false;
    std::shared_ptr<engine::render::Material> freezeMaterial_;
    std::string freezeParticle_;
    engine::render::MaterialPropertyBlock block_;
    EffectRenderers affected_;
};

}  // namespace rumpus::gameplay::character
