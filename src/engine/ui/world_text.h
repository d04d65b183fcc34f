#pragma once
// A line of text standing in the world (a lift's floor display): glyph quads from the font atlas,
// laid out in the object's XY plane, centred on its origin and readable from +Z. The quads are
// rebuilt only when the text, the font or the atlas changes; a renderer that draws nothing never
// asks for them.
#include <memory>
#include <string>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/font.h"

namespace engine::ui {

class WorldText final : public render::Renderer {
  public:
    WorldText();

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);

    std::shared_ptr<Font> font;
    float height = 0.5f;  // world units from the descender to the ascender
    glm::vec4 color{1.0f};

    render::RenderGeometry Geometry() override;
    // The quads for the current text (built on demand).
    const render::Mesh& GetMesh();

    // "text", "height", "color", "font" (a font of the content folder).
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  private:
    void Rebuild();

    std::string text_;
    std::shared_ptr<render::Mesh> mesh_;
    std::shared_ptr<render::Material> material_;
    std::string builtText_;
    const Font* builtFont_ = nullptr;
    uint64_t builtGeneration_ = 0;
    float builtHeight_ = 0;
};

}  // namespace engine::ui
