/*
 * Freezes a body and then shatters it. Process reads the assets if that has not happened yet,
 * spawns particles, finds or prepares the fracture geometry, adds the frost material and starts a
 * tween. The tween calls Apply on its way and breaks the geometry when it completes. Its callbacks
 * share the property block and the affected renderers, which are members and so describe one
 * freeze at a time.
 */
#include "game/gameplay/character/death/freeze_processor.h"

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/template_loader.h"
#include "engine/fx/fracture_geometry.h"
#include "engine/log/log.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/gameplay/character/death/fracture_processor.h"
#include "game/gameplay/character/hits/entity.h"
#include "ioc/resolver.h"

namespace rumpus::gameplay::character {
namespace {

const engine::render::PropertyId& AlphaId() {
    static const auto id = engine::render::PropertyToId("_Alpha");
    return id;
}
const engine::render::PropertyId& DissolveStepId() {
    static const auto id = engine::render::PropertyToId("_Dissolve_Step");
    return id;
}

}  // namespace

void FreezeProcessor::Inject(ioc::Resolver& r) { settings_ = r.Get<ProcessorSettings>(); }

void FreezeProcessor::ReadAssets() {
    if (assetsRead_) return;
    // Set before anything can fail, so a material that does not load is logged once and not tried
    // again at the next death; the freeze then runs without it.
    assetsRead_ = true;
    if (!settings_ || !settings_->HasData()) return;
    const auto& data = *settings_->Data;
    freezeParticle_ = data.freezeParticle;
    if (data.freezeMaterial.empty()) return;
    try {
        freezeMaterial_ = engine::render::Material::Load(data.freezeMaterial);
    } catch (const std::exception& e) {
        engine::Log::Error("Freeze material '{}' could not be loaded: {}", data.freezeMaterial, e.what());
    }
}

void FreezeProcessor::Apply(float frost) {
    // Both properties get the same value: halfway through freezeTime each stands at 0.5.
    block_.SetFloat(AlphaId(), frost);
    block_.SetFloat(DissolveStepId(), frost);
    affected_.Apply(block_);
}

void FreezeProcessor::Process(Entity& entity, const HitInfo& hit) {
    using namespace engine;
    ReadAssets();
    GameObject& body = entity.GetGameObject();
    if (!freezeParticle_.empty()) {
        // Particles are only decoration here: a failure is logged and the freeze goes on.
        try {
            auto& particles = TemplateLoader::Instantiate(freezeParticle_);
            particles.GetTransform().SetPosition(body.GetTransform().Position() + frozeParticleOffset);
        } catch (const std::exception& e) {
            Log::Error("Frost particles '{}' could not be made: {}", freezeParticle_, e.what());
        }
    }
    Ref<fx::FractureGeometry> geometry;
    if (auto* skinned = body.GetComponentInChildren<render::SkinnedMeshRenderer>()) {
        // The geometry goes on the mesh's own object, which may lie below the entity's. All
        // settings are filled in before Prepare, which starts the work from them.
        auto& g = skinned->GetGameObject().AddOrGetComponent<fx::FractureGeometry>();
        g.settings.async = true;
        g.settings.recipe = {kPieces, 1, seed};
        g.settings.piecesParent = &GetTransform();
        g.settings.insideMaterial = freezeMaterial_;
        g.settings.pieceTemplate = fractureTemplate;
        g.Prepare();
        geometry = &g;
    } else {
        geometry = body.GetComponentInChildren<fx::FractureGeometry>(true);
    }
    affected_.Take(body, freezeMaterial_);
    if (!geometry)
        Log::Warning("'{}' has no fracture geometry: it freezes but does not shatter", body.Name());
    // Sets the frost to zero in this same call, so the material just added does not show with
    // other values before the tween's first step.
    Apply(0.0f);
    // Copied out because the completion callback runs long after Process has returned, when the
    // hit may no longer exist.
    const glm::vec3 direction = hit.direction;
    const float force = hit.pushForce * pushCoef;
    // Tied to the body: when it goes mid-way, the tween goes with it and nothing shatters.
    tween::Value(0.0, 1.0, freezeTime, [this](double v) { Apply(static_cast<float>(v)); })
        .SetUpdate(true)
        .SetEase(engine::tween::Ease::Linear)
        .SetTarget(Ref<Object>(&body))
        .OnComplete([this, geometry, direction, force] {
            auto* g = geometry.Get();
            // Empty when the body had no geometry from the start or lost it during the freeze; it
            // then stays frosted and whole.
            if (!g) return;
            // Ice through and through: a body of several colours loses them all, so its shards
            // show no colour of its own, and the shards keep the full frost.
            affected_.ReplaceOwnMaterials();
            // The shards have renderers of their own, which the tween never touched, so they are
            // handed the block with its last frost value. The root can be null, and then there is
            // nothing to paint.
            if (auto* root = ShatterWithPush(*g, direction, force))
                for (auto* renderer : root->GetComponentsInChildren<engine::render::Renderer>())
                    renderer->SetPropertyBlock(block_);
        });
}

void FreezeProcessor::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    DeathProcessor::Load(fields, ctx);
    engine::ReadField(fields, "freezeTime", freezeTime);
    engine::ReadField(fields, "pushCoef", pushCoef);
    engine::ReadField(fields, "seed", seed);
    if (auto it = fields.find("fractureTemplate"); it != fields.end())
        fractureTemplate = it->get<std::string>();
    engine::ReadVec3(fields, "frozeParticleOffset", frozeParticleOffset);
}

}  // namespace rumpus::gameplay::character
