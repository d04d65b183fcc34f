#include "game/gameplay/character/death/dissolve_processor.h"

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/gameplay/character/death/effect_renderers.h"
#include "game/gameplay/character/hits/entity.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::character {

// One death's effect. The timeline owns it rather than the processor, which may well be
// destroyed with the entity it belongs to.
struct DissolveProcessor::Run {
    engine::Ref<engine::GameObject> entity;
    float appearTime, delay, dissolveTime;
    std::shared_ptr<engine::IClock> clock;
    EffectRenderers renderers;
    engine::render::MaterialPropertyBlock block;
    bool playing = true;
    double started = clock->Now();

    // Waits until `mark` seconds after the start: measured from there, so the frames each wait
    // rounds up to do not add up along the timeline.
    engine::Delay Until(double mark) const { return engine::Delay{started + mark - clock->Now(), entity}; }

    void Write(float dissolve) {
        block.SetFloat(engine::render::shader_props::Dissolve, dissolve);
        renderers.Apply(block);
    }
    // A real-time tween of "_Dissolve" that dies with the entity.
    void Tween(std::shared_ptr<Run> self, float from, float to, float duration) {
        engine::tween::Value(from, to, duration, [self](double v) { self->Write(static_cast<float>(v)); })
            .SetUpdate(true)
            .SetTarget(entity);
    }
};

void DissolveProcessor::Inject(ioc::Resolver& r) {
    settings_ = r.Get<ProcessorSettings>();
    clock_ = r.Get<engine::IClock>();
}

void DissolveProcessor::ViewStarted() { TakeAssets(); }

void DissolveProcessor::TakeAssets() {
    if (assetsTaken_ || !settings_ || !settings_->HasData()) return;
    assetsTaken_ = true;
    const ProcessorSettingsData& data = *settings_->Data;
    particle_ = ParticleOf(data);
    if (data.dissolveMaterial.empty()) return;
    try {
        material_ = engine::render::Material::Load(data.dissolveMaterial);
    } catch (const std::exception& e) {
        engine::Log::Error("{} on '{}': no dissolve material: {}", TypeName(), GetGameObject().Name(),
                           e.what());
    }
}

bool DissolveProcessor::Playing() const { return run_ && run_->playing; }

void DissolveProcessor::Process(Entity& entity, const HitInfo&) {
    TakeAssets();
    engine::GameObject& object = entity.GetGameObject();
    if (!clock_) {
        // Never injected (a view started without a context): no timeline to run the effect on.
        engine::Log::Warning("{} on '{}' was not injected; '{}' goes without its effect", TypeName(),
                             GetGameObject().Name(), object.Name());
        object.SetActive(false);
        return;
    }
    if (!particle_.empty()) {
        try {
            engine::GameObject& particles = engine::TemplateLoader::Instantiate(particle_);
            particles.GetTransform().SetPosition(object.GetTransform().Position() + particleOffset);
            particles.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        } catch (const std::exception& e) {
            engine::Log::Error("{} on '{}': no particles: {}", TypeName(), GetGameObject().Name(), e.what());
        }
    }
    run_ = std::make_shared<Run>(Run{&object, appearTime, delay, dissolveTime, clock_, {}, {}});
    run_->renderers.Take(object, material_);
    Play(run_).Forget("the dissolve of " + object.Name());
}

engine::Task<void> DissolveProcessor::Play(std::shared_ptr<Run> run) {
    struct EndMark {
        Run& run;
        ~EndMark() { run.playing = false; }
    } end{*run};
    run->Tween(run, 1.0f, 0.0f, run->appearTime);
    co_await run->Until(run->appearTime);
    co_await run->Until(run->appearTime + run->delay);
    // Without an effect material the body keeps its own, which cannot dissolve: it just goes.
    run->renderers.ReplaceOwnMaterials();
    run->Tween(run, 0.0f, 1.0f, run->dissolveTime);
    co_await run->Until(run->appearTime + run->delay + run->dissolveTime);
    run->entity->SetActive(false);
}

void DissolveProcessor::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    DeathProcessor::Load(fields, ctx);
    engine::ReadField(fields, "appearTime", appearTime);
    engine::ReadField(fields, "delay", delay);
    engine::ReadField(fields, "dissolveTime", dissolveTime);
    engine::ReadVec3(fields, "particleOffset", particleOffset);
}

}  // namespace rumpus::gameplay::character
