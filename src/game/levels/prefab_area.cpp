/*
 * Reads an area's id from its template fields, after the base component's own loading.
 */
#include "game/levels/prefab_area.h"

#include "engine/core/template_loader.h"

namespace rumpus::levels {

void PrefabArea::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    Component::Load(fields, ctx);
    engine::ReadField(fields, "areaId", areaId_);
}

}  // namespace rumpus::levels
