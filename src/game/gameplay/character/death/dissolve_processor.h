#pragma once
// Dies by dissolving: particles where the effect starts, the effect material fades in over the
// body, takes its place and then dissolves away, and the entity's object goes inactive. The
// timeline runs in real time (slow motion does not stretch it) and stops quietly when the
// entity is destroyed on the way.
// Fields (JSON): "damageType", "appearTime" (0.3 s), "delay" (0.1 s), "dissolveTime" (0.8 s),
// "particleOffset" ([x, y, z], from the entity's position).
#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/core/clock.h"
#include "engine/render/material.h"
#include "game/gameplay/character/hits/death_processor.h"
#include "game/gameplay/character/hits/processor_settings.h"

namespace rumpus::gameplay::character {

class DissolveProcessor : public DeathProcessor {
  public:
    float appearTime = 0.3f;
    float delay = 0.1f;
    float dissolveTime = 0.8f;
    glm::vec3 particleOffset{0.0f};

    void Inject(ioc::Resolver& r) override;
    void Process(Entity& entity, const HitInfo& hit) override;
    // While an effect of this processor is on its way.
    bool Playing() const;

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    explicit DissolveProcessor(glm::vec3 defaultOffset) : particleOffset(defaultOffset) {}
    // The particle template of this kind of dissolve, from the shared settings.
    virtual const std::string& ParticleOf(const ProcessorSettingsData& data) const = 0;
    void ViewStarted() override;

  private:
    struct Run;
    static engine::Task<void> Play(std::shared_ptr<Run> run);
    void TakeAssets();

    std::shared_ptr<ProcessorSettings> settings_;
    std::shared_ptr<engine::IClock> clock_;
    bool assetsTaken_ = false;
    std::shared_ptr<engine::render::Material> material_;
    std::string particle_;
    std::shared_ptr<Run> run_;
};

// The lightning's dissolve: electric sparks above the head.
class LightningProcessor final : public DissolveProcessor {
  public:
    LightningProcessor() : DissolveProcessor(glm::vec3(0.0f, 2.0f, 0.0f)) {}

  protected:
    const std::string& ParticleOf(const ProcessorSettingsData& data) const override {
        return data.electricParticle;
    }
};

// The annihilator's dissolve: a cloud of dust at the chest.
class AnnihilatorProcessor final : public DissolveProcessor {
  public:
    AnnihilatorProcessor() : DissolveProcessor(glm::vec3(0.0f, 1.0f, 0.0f)) {}

  protected:
    const std::string& ParticleOf(const ProcessorSettingsData& data) const override {
        return data.dissolveParticle;
    }
};

}  // namespace rumpus::gameplay::character
