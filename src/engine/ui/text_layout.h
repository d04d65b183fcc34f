#pragma once
// Lays out a text inside a rectangle: rich-text styles, word wrapping (long words break between
// characters), explicit line breaks, alignment, vertical truncation and best-fit sizing.
// Units are canvas units; glyphs are rasterised at (size x pixelScale) pixels so they stay sharp
// when the canvas is scaled.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/ui/font.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    std::shared_ptr<Font> font;
    float fontSize = 32.0f;
    glm::vec4 color{1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;                 // else lines run past the right edge
    bool truncateVertically = false;  // drop lines that do not fit the height entirely
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bestFit = false;  // largest size in [minSize, maxSize] whose layout fits the box
    float minSize = 10.0f;
    float maxSize = 40.0f;
    glm::vec2 extents{100.0f, 100.0f};  // the box
    float pixelScale = 1.0f;            // pixels per canvas unit
};

struct GlyphQuad {
    glm::vec2 min, max;  // relative to the box's bottom-left corner, y up
    glm::vec2 uvMin, uvMax;
    glm::vec4 color;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<std::string> lines;  // plain text of each laid-out line (trailing spaces dropped)
    glm::vec2 size{0};               // width of the widest line, height of all lines
    float fontSize = 0;              // the size used (best fit may shrink it)
    uint64_t atlasGeneration = 0;
};

TextLayout LayoutText(std::string_view text, const TextSettings& settings);
// Width of the text on one line and the height of its lines, without wrapping.
glm::vec2 PreferredTextSize(std::string_view text, const TextSettings& settings);

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::TextAnchor> {
    using E = engine::ui::TextAnchor;
    static constexpr std::pair<E, std::string_view> members[] = {
        {E::UpperLeft, "UpperLeft"},   {E::UpperCenter, "UpperCenter"},   {E::UpperRight, "UpperRight"},
        {E::MiddleLeft, "MiddleLeft"}, {E::MiddleCenter, "MiddleCenter"}, {E::MiddleRight, "MiddleRight"},
        {E::LowerLeft, "LowerLeft"},   {E::LowerCenter, "LowerCenter"},   {E::LowerRight, "LowerRight"}};
};
