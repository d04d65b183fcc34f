#pragma once
// A material: which shader draws a surface, how it blends, and its shader parameters.
// Renderers share materials; a renderer that wants its own values either copies the material
// or overrides parameters with a property block.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/render/shader_property.h"

namespace engine::render {

// Dissolve: lit, eaten away by noise as "_Dissolve" goes from 0 to 1, with a glowing edge.
// Frost: a see-through ice layer that creeps over the surface as "_Dissolve_Step" goes from 0 to 1,
// faded by "_Alpha", with a cold rim where the surface turns away from the camera.
enum class ShaderKind { Lit, Unlit, Dissolve, Frost };
enum class BlendMode { Opaque, Transparent, Additive };
enum class CullMode { Back, Off };

class Material : public PropertySet {
  public:
    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit,
                      BlendMode blend = BlendMode::Opaque);

    // A lit opaque material of one colour.
    static std::shared_ptr<Material> Lit(glm::vec4 color, std::string name = "Lit");
    static std::shared_ptr<Material> Unlit(glm::vec4 color, BlendMode blend = BlendMode::Opaque,
                                           std::string name = "Unlit");
    // Reads {"shader": "Lit"|"Unlit"|"Transparent"|"Dissolve"|"Frost", "blend":
    // "Opaque"|"Transparent"|"Additive", "cull": "Back"|"Off", "queue": 2000, "color": [r,g,b,a], "texture":
    // "content/path.png", "emission": [r,g,b], "properties": {"_Name": number or [r,g,b,a]}}. Colours are
    // 0..1.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& j, std::string name);
    // Loads and caches a material file from content ("Materials/Floor").
    static std::shared_ptr<Material> Load(std::string_view contentPath);

    const std::string& Name() const { return name_; }
    ShaderKind Shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }
    BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode blend) { blend_ = blend; }
    CullMode Cull() const { return cull_; }
    void SetCull(CullMode cull) { cull_ = cull; }
    // Drawing order: below 2500 opaque (front to back), from 2500 transparent (back to front).
    int RenderQueue() const;
    void SetRenderQueue(int queue) { queue_ = queue; }
    bool IsTransparent() const { return RenderQueue() >= 2500; }

    glm::vec4 GetColor() const { return PropertySet::GetColor(shader_props::Color); }
    void SetColor(glm::vec4 c) { PropertySet::SetColor(shader_props::Color, c); }
    using PropertySet::GetColor;
    using PropertySet::SetColor;

  private:
    std::string name_;
    ShaderKind shader_;
    BlendMode blend_;
    CullMode cull_ = CullMode::Back;
    int queue_ = -1;  // -1: from the blend mode
};

}  // namespace engine::render
