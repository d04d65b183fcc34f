#pragma once
// MeshFilter holds the mesh of an object; MeshRenderer draws it with the object's transform.
#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine::render {

class MeshFilter final : public Component {
  public:
    std::shared_ptr<Mesh> sharedMesh;
    // "mesh" is a built-in primitive ("Box", "Plane", "Capsule", "Sphere", "Quad") or a model's
    // mesh ("Models/Crate#Body").
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;
};

class MeshRenderer final : public Renderer {
  public:
    RenderGeometry Geometry() override;
};

}  // namespace engine::render
