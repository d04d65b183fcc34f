/*
 * Draws a label from a cached glyph layout. Populate and Layout both go through LayoutFor, which
 * gathers the current fields into a TextSettings and lays the text out again only if something
 * differs from the last time. Setters and public fields therefore need no dirty flag.
 * PreferredSize measures separately and leaves the cache alone.
 */
#include "engine/ui/text.h"

#include "engine/core/field_table.h"
#include "engine/core/template_loader.h"
#include "engine/ui/utf.h"

namespace engine::ui {
namespace {

// Must cover each setting that LayoutFor fills in; one left out could change without the layout
// being redone.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.color == b.color && a.alignment == b.alignment &&
           a.wrap == b.wrap && a.truncateVertically == b.truncateVertically &&
           a.lineSpacing == b.lineSpacing && a.richText == b.richText && a.bestFit == b.bestFit &&
           a.minSize == b.minSize && a.maxSize == b.maxSize && a.extents == b.extents &&
           a.pixelScale == b.pixelScale;
}

}  // namespace

Text::Text() : font(Font::Default()) {}

// A character above U+FFFF counts as two.
size_t Text::Length() const { return Utf16Length(text_); }

const TextLayout& Text::LayoutFor(glm::vec2 extents, float pixelScale) {
    TextSettings s;
    s.font = font ? font : Font::Default();
    s.fontSize = fontSize;
    s.color =
        glm::vec4(1);  // the graphic's colour is applied when drawing, so colour changes keep the layout
    s.alignment = alignment;
    s.wrap = wrap;
    s.truncateVertically = truncate;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.bestFit = bestFit;
    s.minSize = minSize;
    s.maxSize = maxSize;
    s.extents = extents;
    s.pixelScale = pixelScale > 0 ? pixelScale : 1.0f;
    bool fresh = layoutValid_ && layoutText_ == text_ && SameSettings(s, layoutSettings_) &&
                 layout_.atlasGeneration == s.font->Generation();
    // The font's generation is compared too, because the quads hold texture coordinates into its
    // atlas.
    if (!fresh) {
        layout_ = LayoutText(text_, s);
        layoutSettings_ = s;
        layoutText_ = text_;
        layoutValid_ = true;
    }
    return layout_;
}

const TextLayout& Text::Layout() {
    auto* rect = GetComponent<RectTransform>();
    glm::vec2 size = rect ? rect->Size() : glm::vec2(0);
    // Reuses the scale of the cached layout, so a query between draws doesn't replace it with one
    // for another scale.
    float scale = layoutValid_ ? layoutSettings_.pixelScale : 1.0f;
    return LayoutFor(size, scale);
}

// Leaves wrap, best fit and extents at their defaults, so the result doesn't depend on the current
// rectangle and uses fontSize even with bestFit on.
glm::vec2 Text::PreferredSize() {
    TextSettings s;
    s.font = font ? font : Font::Default();
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    return PreferredTextSize(text_, s);
}

void Text::Populate(UiDrawContext& ctx) {
    glm::vec4 base = EffectiveColor(ctx.Alpha());
    if (base.a <= 0.0f || text_.empty()) return;
    const Rect& r = ctx.GetRect();
    const TextLayout& layout = LayoutFor(r.size, ctx.PixelScale());
    // Read after LayoutFor, which sets layoutSettings_ and replaces a null font with the default.
    const render::Texture* atlas = layoutSettings_.font->Atlas().get();
    // Quads are relative to the rectangle's min corner. Untagged text was laid out in white, so it
    // takes the base colour, while tag colours are multiplied by it.
    for (const auto& q : layout.quads)
        ctx.Quad(r.min + q.min, r.min + q.max, q.uvMin, q.uvMax, q.color * base, atlas);
}

void Text::Load(const nlohmann::json& fields, LoadContext& ctx) {
    Graphic::Load(fields, ctx);
    // Handled outside the table because the name has to be turned into a Font.
    if (auto it = fields.find("font"); it != fields.end()) font = Font::Load(it->get<std::string>());
    static const FieldTable<Text> table{{"text", &Text::text_},          {"fontSize", &Text::fontSize},
                                        {"alignment", &Text::alignment}, {"wrap", &Text::wrap},
                                        {"truncate", &Text::truncate},   {"lineSpacing", &Text::lineSpacing},
                                        {"richText", &Text::richText},   {"bestFit", &Text::bestFit},
                                        {"minSize", &Text::minSize},     {"maxSize", &Text::maxSize}};
    table.Read(fields, *this);
}

}  // namespace engine::ui
