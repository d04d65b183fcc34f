#pragma once
// A TrueType font through FreeType, with its glyphs rasterised on demand into one atlas texture
// per font. Glyphs are cached per pixel size; when the atlas is full it starts over and its
// generation moves on, which tells texts to lay themselves out again.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/texture.h"

namespace engine::ui {

struct Glyph {
    glm::vec2 uvMin{0}, uvMax{0};  // in the atlas (v = 0 at the bottom)
    glm::vec2 size{0};             // bitmap size in pixels
    glm::vec2 bearing{0};          // from the pen position to the bitmap's top left, y up
    float advance = 0;             // pixels
    bool visible = false;          // false for spaces and empty glyphs
};

class FontError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Font {
  public:
    // A font by name ("DejaVuSans", "DejaVuSans-Bold") or path: looked for as "Fonts/<name>.ttf"
    // in content, then in the packaged content. Cached. Throws FontError when missing.
    static std::shared_ptr<Font> Load(std::string_view name);
    static std::shared_ptr<Font> Default();

    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name_; }
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    float Ascender(int pixelSize);
    float Descender(int pixelSize);  // negative: below the baseline
    float LineHeight(int pixelSize);
    const std::shared_ptr<render::Texture>& Atlas() const { return atlas_; }
    uint64_t Generation() const { return generation_; }

  private:
    struct Impl;
    void SetSize(int pixelSize);
    void ResetAtlas();

    std::unique_ptr<Impl> impl_;
    std::string name_;
    std::shared_ptr<render::Texture> atlas_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int currentSize_ = 0;
    glm::ivec2 pen_{1, 1};  // next free spot of the shelf packer
    int shelfHeight_ = 0;
    uint64_t generation_ = 1;
};

}  // namespace engine::ui
