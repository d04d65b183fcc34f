/*
 * Builds a mesh of glyph quads for one line of text and hands it to the renderer. Geometry calls
 * GetMesh, which compares the font, text, height and atlas generation with those of the last build
 * and calls Rebuild on a difference. SetText and Load therefore only store values. Rebuild lays
 * out in pixels, then centres and scales to world units; the mesh and material objects are kept
 * and refilled.
 */
#include "engine/ui/world_text.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/ui/utf.h"

namespace engine::ui {
namespace {

// Glyphs are rasterised at this size and scaled to the world height, sharp enough for a display
// that fills a good part of the screen.
constexpr int kPixelSize = 64;

}  // namespace

WorldText::WorldText() : mesh_(std::make_shared<render::Mesh>()) {}

void WorldText::SetText(std::string text) { text_ = std::move(text); }

void WorldText::Rebuild() {
    if (!font) font = Font::Default();
    // Laying out may fill the atlas and start it over, which leaves the earlier glyphs' places
    // stale: lay out again against the fresh atlas.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint64_t generation = font->Generation();
        const float ascender = font->Ascender(kPixelSize), descender = font->Descender(kPixelSize);
        // An ascender of 50 and a descender of -14 span 64 pixels, so a height of 0.5 gives 1/128
        // per pixel. The bound of 1 prevents a division by zero.
        const float scale = height / std::max(1.0f, ascender - descender);
        std::vector<glm::vec3> positions;
        std::vector<glm::vec2> uvs;
        std::vector<uint32_t> indices;
        float pen = 0;
        for (char32_t c : DecodeUtf8(text_)) {
            const Glyph& g = font->GetGlyph(c, kPixelSize);
            if (g.visible) {
                const float x0 = pen + g.bearing.x, x1 = x0 + g.size.x;
                const float y1 = g.bearing.y, y0 = y1 - g.size.y;
                const auto base = static_cast<uint32_t>(positions.size());
                // Counter-clockwise from the bottom left as seen from +Z, in line with the
                // normals; the indices split the quad into two triangles.
                positions.insert(positions.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
                uvs.insert(uvs.end(), {{g.uvMin.x, g.uvMin.y},
                                       {g.uvMax.x, g.uvMin.y},
                                       {g.uvMax.x, g.uvMax.y},
                                       {g.uvMin.x, g.uvMax.y}});
                indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
            pen += g.advance;
        }
        // When the second attempt is cut short too, the mesh and builtGeneration_ stay as they
        // were, so the generation check in GetMesh can ask for another build.
        if (font->Generation() != generation) continue;
        const glm::vec3 centre(pen / 2, (ascender + descender) / 2, 0);
        for (auto& p : positions) p = (p - centre) * scale;
        std::vector<glm::vec3> normals(positions.size(), glm::vec3(0, 0, 1));
        mesh_->SetVertices(std::move(positions));
        mesh_->SetNormals(std::move(normals));
        mesh_->SetUVs(std::move(uvs));
        mesh_->SetTriangles(std::move(indices));
        builtGeneration_ = generation;
        break;
    }
    builtText_ = text_;
    builtFont_ = font.get();
    builtHeight_ = height;
    if (!material_) {
        material_ = render::Material::Unlit(color, render::BlendMode::Transparent, "WorldText");
        // Without culling the quads also show from behind, mirrored.
        material_->SetCull(render::CullMode::Off);
    }
    material_->SetColor(color);
    material_->SetTexture(render::shader_props::MainTex, font->Atlas());
    SetSharedMaterial(material_);
}

const render::Mesh& WorldText::GetMesh() {
    // The colour is left out, since it needs no new quads and Geometry sets it each time.
    if (!font || font.get() != builtFont_ || text_ != builtText_ || height != builtHeight_ ||
        font->Generation() != builtGeneration_ || !material_)
        Rebuild();
    return *mesh_;
}

render::RenderGeometry WorldText::Geometry() {
    // Must come first: the first build creates material_.
    GetMesh();
    material_->SetColor(color);
    return {mesh_.get(), GetTransform().LocalToWorld(), {}};
}

void WorldText::Load(const nlohmann::json& fields, LoadContext& ctx) {
    Renderer::Load(fields, ctx);
    static const FieldTable<WorldText> table{{"height", &WorldText::height},
                                             {"color", &WorldText::color, FieldShape::Color}};
    table.Read(fields, *this);
    if (auto it = fields.find("text"); it != fields.end()) text_ = it->get<std::string>();
    if (auto it = fields.find("font"); it != fields.end()) font = Font::Load(it->get<std::string>());
}

}  // namespace engine::ui
