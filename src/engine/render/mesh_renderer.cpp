/*
 * Resolves a mesh name from scene data into a shared mesh, and pairs that mesh with the object's
 * transform whenever the base Renderer asks for geometry.
 */
#include "engine/render/mesh_renderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/model/model.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/render_error.h"

namespace engine::render {

void MeshFilter::Load(const nlohmann::json& fields, LoadContext&) {
    if (auto it = fields.find("mesh"); it != fields.end()) {
        std::string name = it->get<std::string>();
        if (name.find('#') != std::string::npos) {
            // A model's mesh comes with the model's materials unless the renderer names its own.
            const auto& part = model::RequireMesh(name);
            sharedMesh = part.mesh;
            // Either component may load first: a renderer that already has materials keeps them,
            // and one that loads "materials" later replaces these.
            if (auto* renderer = GetComponent<MeshRenderer>();
                renderer && renderer->SharedMaterials().empty())
                renderer->SetSharedMaterials(part.materials);
            return;
        }
        sharedMesh = BuiltinMesh(name);
        if (!sharedMesh)
            throw RenderError("MeshFilter on " + GetGameObject().Name() + ": unknown mesh '" + name + "'");
    }
}

RenderGeometry MeshRenderer::Geometry() {
    auto* filter = GetComponent<MeshFilter>();
    // The null mesh in the empty result tells Submit and GetBounds that there is nothing to draw.
    if (!filter || !filter->sharedMesh) return {};
    return {filter->sharedMesh.get(), GetTransform().LocalToWorld(), {}};
}

}  // namespace engine::render
