/*
 * Strips the first material from a shattered piece at its start, if the piece has more than two.
 */
#include "game/gameplay/character/death/piece_view.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"

namespace rumpus::gameplay::character {

void PieceView::Start() {
    if (!meshRenderer) meshRenderer = GetComponent<engine::render::MeshRenderer>();
    auto* renderer = meshRenderer.Get();
    if (!renderer) return;
    auto materials = renderer->SharedMaterials();
    // Three materials [body, effect, inside] become [effect, inside]. With two or fewer the list
    // stays whole, since removing one would lose the effect or the inside.
    if (materials.size() <= 2) return;
    materials.erase(materials.begin());
    renderer->SetSharedMaterials(std::move(materials));
}

void PieceView::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    if (auto it = fields.find("meshRenderer"); it != fields.end())
        meshRenderer = ctx.Require(it->get<std::string>()).GetComponent<engine::render::MeshRenderer>();
}

}  // namespace rumpus::gameplay::character
