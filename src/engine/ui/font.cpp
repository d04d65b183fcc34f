/*
 * Finds font files, opens them with FreeType and packs rendered glyphs into a single atlas image
 * per font. GetGlyph drives the work: it looks in the glyph cache, sets the face's size, renders,
 * then places the bitmap at the pen on the current shelf. The face, pen, cache and atlas are
 * shared by all pixel sizes of a font, so a full atlas discards the glyphs of every size at once.
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <map>

#include "engine/resources/resources.h"

namespace engine::ui {
namespace {

constexpr int AtlasSize = 1024;

class FreeTypeLibrary {
  public:
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library_) != 0) throw FontError("FreeType could not start");
    }
    ~FreeTypeLibrary() { FT_Done_FreeType(library_); }
    FT_Library Get() const { return library_; }

  private:
    FT_Library library_ = nullptr;
};

// Shared with every face, so the library outlives the last font whatever the exit order.
std::shared_ptr<FreeTypeLibrary> Library() {
    static auto library = std::make_shared<FreeTypeLibrary>();
    return library;
}

// Tries the name as a file path first, then the content's Fonts folder, then the packaged fonts.
// The last step keeps only the file name, so a directory in the name is dropped there.
std::string FindFont(std::string_view name) {
    std::string file(name);
    if (!file.ends_with(".ttf")) file += ".ttf";
    if (std::filesystem::exists(file)) return file;
    if (auto path = Resources::Resolve("Fonts/" + file)) return path->string();
    // The fonts ship with the program, so content that brings none (a test's scratch content, a
    // mod) still draws text; the system's fonts are never used, they differ between machines.
    const auto packaged = Resources::PackagedRoot() / "Fonts" / std::filesystem::path(file).filename();
    if (std::filesystem::is_regular_file(packaged)) return packaged.string();
    throw FontError("Font not found: " + std::string(name) + " (looked in " +
                    (Resources::Root() / "Fonts").string() + " and " + packaged.parent_path().string() + ")");
}

}  // namespace

struct Font::Impl {
    std::shared_ptr<FreeTypeLibrary> library = Library();
    FT_Face face = nullptr;
    // The body runs before the members are destroyed, so the face is closed while its library is
    // still alive. The face stays null when opening it failed.
    ~Impl() {
        if (face) FT_Done_Face(face);
    }
};

// Cached under the name as asked for, not the file found, so "DejaVuSans" and "DejaVuSans.ttf"
// become two fonts with an atlas each. The cache keeps its fonts until exit; a failed load throws
// before anything is stored.
std::shared_ptr<Font> Font::Load(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto font = std::make_shared<Font>(FindFont(name));
    cache.emplace(std::string(name), font);
    return font;
}

std::shared_ptr<Font> Font::Default() { return Load("DejaVuSans"); }

Font::Font(const std::string& path) : impl_(std::make_unique<Impl>()), name_(path) {
    if (FT_New_Face(impl_->library->Get(), path.c_str(), 0, &impl_->face) != 0)
        throw FontError("Cannot read the font " + path);
    // White with zero alpha: glyphs write only the alpha byte, so the text colour can multiply the
    // texel without dark edges.
    atlas_ = std::make_shared<render::Texture>(render::Image(AtlasSize, AtlasSize, {255, 255, 255, 0}),
                                               "Glyphs " + path);
}

Font::~Font() = default;

// The face holds one size at a time, so anything that reads its metrics or renders from it must
// call this first.
void Font::SetSize(int pixelSize) {
    if (pixelSize == currentSize_) return;
    FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize));
    currentSize_ = pixelSize;
}

// Clears only the alpha bytes, leaving the white in place. Cache and pen must be reset together
// with the pixels, or cached glyphs would point at areas that new ones overwrite.
void Font::ResetAtlas() {
    auto& image = atlas_->MutableImage();
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 0;
    atlas_->MarkChanged();
    glyphs_.clear();
    pen_ = {1, 1};
    shelfHeight_ = 0;
    ++generation_;
}

float Font::Ascender(int pixelSize) {
    SetSize(pixelSize);
    // FreeType gives these metrics in 64ths of a pixel: 1216 is 19 pixels.
    return static_cast<float>(impl_->face->size->metrics.ascender) / 64.0f;
}

float Font::Descender(int pixelSize) {
    SetSize(pixelSize);
    return static_cast<float>(impl_->face->size->metrics.descender) / 64.0f;
}

float Font::LineHeight(int pixelSize) {
    SetSize(pixelSize);
    return static_cast<float>(impl_->face->size->metrics.height) / 64.0f;
}

// The returned reference survives later insertions, but not a later call that resets the atlas.
const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    // The clamped size fits in the low 16 bits, so codepoint and size cannot overlap.
    uint64_t key = (uint64_t(codepoint) << 16) | uint64_t(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    SetSize(pixelSize);
    FT_Face face = impl_->face;
    Glyph glyph;
    // A glyph that fails to load is still cached, invisible and with no advance, so it is not
    // tried again.
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
        glyph.size = {bitmap.width, bitmap.rows};
        glyph.bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top};
        int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        // Leaves out bitmaps too big even for an empty atlas. This also bounds the retry below:
        // after a reset the pen is at (1, 1), where whatever passes this test fits.
        if (w > 0 && h > 0 && w + 2 < AtlasSize && h + 2 < AtlasSize) {
            // One pixel stays free between glyphs. With the pen at y 1 and a shelf 30 high, the
            // next shelf starts at 32.
            if (pen_.x + w + 1 >= AtlasSize) {
                pen_ = {1, pen_.y + shelfHeight_ + 1};
                shelfHeight_ = 0;
            }
            if (pen_.y + h + 1 >= AtlasSize) {
                // Full: start over. Earlier glyphs are gone; texts see the new generation.
                ResetAtlas();
                return GetGlyph(codepoint, pixelSize);
            }
            auto& image = atlas_->MutableImage();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Rows are pitch bytes apart, which may be more than the bitmap's width.
                    uint8_t coverage = bitmap.buffer[y * bitmap.pitch + x];
                    image.pixels[((size_t(pen_.y + y) * AtlasSize) + pen_.x + x) * 4 + 3] = coverage;
                }
            atlas_->MarkChanged();
            // The atlas image keeps row 0 at the top; texture v runs from the bottom.
            glyph.uvMin = {float(pen_.x) / AtlasSize, 1.0f - float(pen_.y + h) / AtlasSize};
            glyph.uvMax = {float(pen_.x + w) / AtlasSize, 1.0f - float(pen_.y) / AtlasSize};
            glyph.visible = true;
            pen_.x += w + 1;
            shelfHeight_ = std::max(shelfHeight_, h);
        }
    }
    return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine::ui
