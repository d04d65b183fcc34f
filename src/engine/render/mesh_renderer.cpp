#include "engine/render/mesh_renderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/render_error.h"

namespace engine::render {

void MeshFilter::Load(const nlohmann::json& fields, LoadContext&) {
    if (auto it = fields.find("mesh"); it != fields.end()) {
        std::string name = it->get<std::string>();
        sharedMesh = BuiltinMesh(name);
        if (!sharedMesh)
            throw RenderError("MeshFilter on " + GetGameObject().Name() + ": unknown mesh '" + name + "'");
    }
}

RenderGeometry MeshRenderer::Geometry() {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return {};
    return {filter->sharedMesh.get(), GetTransform().LocalToWorld(), {}};
}

}  // namespace engine::render
