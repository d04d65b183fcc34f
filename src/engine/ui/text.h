#pragma once
// A UI text label: FreeType glyphs laid out in the element's rectangle, with rich-text colour
// tags, wrapping, alignment, vertical truncation and best fit. The layout is cached and redone
// only when the text, a setting, the rectangle or the glyph atlas changes.
#include <memory>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

class Text final : public Graphic {
  public:
    Text();

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Length in 16-bit code units, tags included.
    size_t Length() const;

    std::shared_ptr<Font> font;
    float fontSize = 32.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = false;  // vertical overflow: drop lines below the rectangle
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;

    void Populate(UiDrawContext& ctx) override;
    // Unwrapped width and the height of its lines.
    glm::vec2 PreferredSize() override;
    // The layout of the last draw (or a fresh one for the current rectangle).
    const TextLayout& Layout();

    // "font" names a font of the content folder.
    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  private:
    const TextLayout& LayoutFor(glm::vec2 extents, float pixelScale);

    std::string text_;
    TextLayout layout_;
    TextSettings layoutSettings_;
    std::string layoutText_;
    bool layoutValid_ = false;
};

}  // namespace engine::ui
