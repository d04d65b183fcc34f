/*
 * Picks one child of the looks' holder at start, shows it, and recolours it when the entity above
 * dies. The choice is not stored: the death handler searches for the active skinned renderer
 * again, so it follows whichever look is shown at that moment.
 */
#include "game/gameplay/world/enemies/looks/model_randomizer.h"

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/random.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/core/helpers/object_fields.h"
#include "game/gameplay/character/hits/entity.h"

namespace rumpus::gameplay::world::enemies {
namespace {
engine::render::PropertyId ColorId() {
    static const engine::render::PropertyId id = engine::render::PropertyToId("_Color");
    return id;
}
}  // namespace

engine::render::Renderer* ActiveLookRenderer(const engine::Component& root) {
    return root.GetComponentInChildren<engine::render::SkinnedMeshRenderer>(false);
}

void ModelRandomizer::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    engine::ReadColor(fields, "deadColor", deadColor);
    looks_ = core::ReadObjectField<engine::Transform>(fields, "looks", ctx, *this);
}

void ModelRandomizer::Start() {
    if (auto* entity = GetComponentInParent<character::Entity>()) {
        // The listener holds a checked reference, so a death signalled after this component is
        // gone does nothing.
        engine::Ref<ModelRandomizer> self(this);
        death_ = entity->OnDeath().AddListener([self](const character::HitInfo&) {
            if (self) self->OnDeath();
        });
    }
    auto& t = looks_ ? *looks_ : GetTransform();
    const size_t count = t.ChildCount();
    if (count == 0) return;
    // The first look is hidden before the pick because the pick may be 0, which must end up shown.
    // With a pick of 2, child 0 goes off and child 2 on.
    t.GetChild(0)->GetGameObject().SetActive(false);
    const int pick = engine::Random::Range(0, static_cast<int>(count));
    t.GetChild(static_cast<size_t>(pick))->GetGameObject().SetActive(true);
}

void ModelRandomizer::OnDeath() {
    if (auto* renderer = ActiveLookRenderer(*this)) renderer->GetMaterial()->SetColor(ColorId(), deadColor);
}

}  // namespace rumpus::gameplay::world::enemies
