#pragma once
// Base of the components that draw a mesh: a list of materials (material i draws submesh i;
// materials beyond the submesh count draw the whole mesh again, as extra passes) and an
// optional property block that overrides material parameters for this renderer only.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/render_frame.h"

namespace engine::render {

class Mesh;

// What a renderer draws this frame.
struct RenderGeometry {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    std::span<const glm::mat4> bones;  // skinned: world skin matrices
};

class Renderer : public Component {
  public:
    ~Renderer() override;
    static const std::vector<Renderer*>& AllRenderers();

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, or null.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material, made on the first call; changing it leaves
    // other renderers alone.
    std::shared_ptr<Material> GetMaterial();

    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // Copies the current block into out (empty when none was set).
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    bool HasPropertyBlock() const { return hasBlock_; }
    void ClearPropertyBlock();

    bool castShadows = true;

    virtual RenderGeometry Geometry() = 0;
    // World-space box of what is drawn.
    Bounds GetBounds();
    // Adds one draw item per material.
    void Submit(RenderFrame& frame);

    // "materials" are content paths or inline material objects; "color" is shorthand for one lit
    // material of that colour.
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsFirstMaterial_ = false;
    MaterialPropertyBlock block_;
    bool hasBlock_ = false;
};

}  // namespace engine::render
