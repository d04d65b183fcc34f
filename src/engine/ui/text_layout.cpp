/*
 * Turns rich text into positioned glyph quads for a box, or only measures it. ParseRichText yields
 * styled characters, Layouter breaks them into lines with pen positions, and Arrange adds line
 * heights and the block size. LayoutOnce runs Arrange for each trial size of best fit and once
 * more for the chosen scale, then aligns the lines and fetches glyphs for the quads. LayoutText
 * repeats that pass once when the font's generation changed meanwhile. Glyphs are measured at
 * whole pixel sizes and divided by pixelScale, so lines compare in canvas units.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rich_text.h"
#include "engine/ui/utf.h"

namespace engine::ui {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

struct Placed {
    StyledChar style;
    float x;        // pen position in canvas units, from the line start
    float advance;  // canvas units
};

struct Line {
    std::vector<Placed> chars;
    float width = 0;  // without trailing spaces
    float height = 0;
    float ascent = 0;
};

class Layouter {
  public:
    Layouter(const TextSettings& s, float scale) : s_(s), scale_(scale) {}

    int PixelSize(float size) const {
        // A size of 15 at scale 1 and pixelScale 1.5 gives 22.5, rounded to 23 pixels. The lower
        // bound of 1 keeps tiny text from asking for a zero-pixel glyph.
        return std::max(1, static_cast<int>(std::lround(size * scale_ * s_.pixelScale)));
    }
    float Advance(const StyledChar& c) {
        int px = PixelSize(c.size);
        return s_.font->GetGlyph(c.codepoint, px).advance / s_.pixelScale;
    }

    // Greedy: a word goes on the current line if it fits, else it opens the next. The result has
    // at least one line, so empty text gives one empty line and a final newline adds another.
    std::vector<Line> Break(const std::vector<StyledChar>& chars, bool wrap) {
        std::vector<Line> lines(1);
        float width = s_.extents.x;
        size_t i = 0;
        while (i < chars.size()) {
            if (chars[i].codepoint == U'\n') {
                Finish(lines.back());
                lines.emplace_back();
                ++i;
                continue;
            }
            // The next word with the spaces after it.
            size_t end = i;
            while (end < chars.size() && chars[end].codepoint != U'\n' && !IsSpace(chars[end].codepoint))
                ++end;
            float wordWidth = 0;
            for (size_t k = i; k < end; ++k) wordWidth += Advance(chars[k]);
            Line* line = &lines.back();
            // LineWidth includes the spaces already placed: with width 100, a line at 70 plus a
            // space of 10 takes a word of 20 but not one of 25. The check for an empty line avoids
            // a blank line before an overlong word.
            if (wrap && !line->chars.empty() && LineWidth(*line) + wordWidth > width + 0.01f) {
                Finish(*line);
                lines.emplace_back();
                line = &lines.back();
            }
            // With width 100 and a word of five characters of 30, the line takes three (90); the
            // fourth would reach 120 and opens the next line. An empty line takes its first
            // character even when that is wider than the box.
            for (size_t k = i; k < end; ++k) {
                float a = Advance(chars[k]);
                // A word longer than the line breaks between characters.
                if (wrap && !line->chars.empty() && LineWidth(*line) + a > width + 0.01f &&
                    wordWidth > width) {
                    Finish(*line);
                    lines.emplace_back();
                    line = &lines.back();
                }
                Push(*line, chars[k], a);
            }
            i = end;
            // Spaces never open a line; they may hang past the right edge, and Finish leaves them
            // out of the width.
            while (i < chars.size() && IsSpace(chars[i].codepoint)) {
                Push(*line, chars[i], Advance(chars[i]));
                ++i;
            }
        }
        Finish(lines.back());
        return lines;
    }

    // A line is as tall as its largest text.
    float Metrics(Line& line) {
        // Starting from the base size gives an empty line a height and keeps smaller styled text
        // from shrinking the line.
        float size = s_.fontSize;
        for (const auto& p : line.chars) size = std::max(size, p.style.size);
        int px = PixelSize(size);
        line.ascent = s_.font->Ascender(px) / s_.pixelScale;
        line.height = s_.font->LineHeight(px) / s_.pixelScale * s_.lineSpacing;
        return line.height;
    }

  private:
    static float LineWidth(const Line& line) {
        return line.chars.empty() ? 0.0f : line.chars.back().x + line.chars.back().advance;
    }
    static void Push(Line& line, const StyledChar& c, float advance) {
        line.chars.push_back({c, LineWidth(line), advance});
    }
    static void Finish(Line& line) {
        float w = 0;
        for (const auto& p : line.chars)
            if (!IsSpace(p.style.codepoint)) w = p.x + p.advance;
        line.width = w;
    }

    const TextSettings& s_;
    float scale_;
};

struct Block {
    std::vector<Line> lines;
    glm::vec2 size{0};
};

Block Arrange(const std::vector<StyledChar>& chars, const TextSettings& s, float scale, bool wrap) {
    Layouter layouter(s, scale);
    Block block;
    block.lines = layouter.Break(chars, wrap);
    for (auto& line : block.lines) {
        block.size.y += layouter.Metrics(line);
        block.size.x = std::max(block.size.x, line.width);
    }
    return block;
}

}  // namespace

glm::vec2 PreferredTextSize(std::string_view text, const TextSettings& settings) {
    if (!settings.font) return {0, 0};
    auto chars = ParseRichText(text, settings.color, settings.fontSize, settings.richText);
    return Arrange(chars, settings, 1.0f, false).size;
}

namespace {
TextLayout LayoutOnce(std::string_view text, const TextSettings& settings);
}

TextLayout LayoutText(std::string_view text, const TextSettings& settings) {
    if (!settings.font) return {};
    // A glyph atlas that fills up mid-layout starts over and invalidates the earlier glyphs; the
    // second pass then finds room in the fresh atlas.
    uint64_t generation = settings.font->Generation();
    TextLayout out = LayoutOnce(text, settings);
    if (settings.font->Generation() != generation) out = LayoutOnce(text, settings);
    return out;
}

namespace {
TextLayout LayoutOnce(std::string_view text, const TextSettings& settings) {
    TextLayout out;
    auto base = ParseRichText(text, settings.color, settings.fontSize, settings.richText);

    // Best fit: the largest size (in whole units) whose wrapped block fits the box.
    float scale = 1.0f;
    if (settings.bestFit && settings.fontSize > 0) {
        int lo = static_cast<int>(std::ceil(settings.minSize)),
            hi = static_cast<int>(std::floor(settings.maxSize));
        // Binary search, which relies on larger sizes not fitting once a smaller one fails. For 10
        // to 40 it tries 25 first; if that fits it goes on with 26 to 40. When nothing fits, best
        // stays at the rounded-up minSize.
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            float trial = static_cast<float>(mid) / settings.fontSize;
            Block b = Arrange(base, settings, trial, settings.wrap);
            if (b.size.y <= settings.extents.y + 0.01f && b.size.x <= settings.extents.x + 0.01f) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // Styled runs scale in proportion: with fontSize 32 and best 24 the scale is 0.75, so a
        // run of size 64 is drawn at 48.
        scale = static_cast<float>(best) / settings.fontSize;
    }
    Block block = Arrange(base, settings, scale, settings.wrap);
    out.fontSize = settings.fontSize * scale;
    out.size = block.size;

    // Relies on the order of TextAnchor: MiddleRight is 5, so column 2 and row 1.
    int column = static_cast<int>(settings.alignment) % 3;  // left, centre, right
    int row = static_cast<int>(settings.alignment) / 3;     // upper, middle, lower
    // y runs up from the bottom edge. For a box of height 100 and a block of 40 the top is 100, 70
    // or 40 for upper, middle and lower.
    float top = settings.extents.y;
    if (row == 1)
        top = (settings.extents.y + block.size.y) * 0.5f;
    else if (row == 2)
        top = block.size.y;

    float y = top;
    Layouter layouter(settings, scale);
    for (const auto& line : block.lines) {
        float lineTop = y;
        y -= line.height;
        // Later lines lie lower still, so the first to cross the bottom edge ends the loop;
        // out.size still counts the dropped ones.
        if (settings.truncateVertically && y < -0.01f) break;
        float x = 0;
        if (column == 1)
            x = (settings.extents.x - line.width) * 0.5f;
        else if (column == 2)
            x = settings.extents.x - line.width;
        float baseline = lineTop - line.ascent;
        std::u32string plain;
        for (const auto& p : line.chars) {
            plain.push_back(p.style.codepoint);
            // The same pixel size as in Advance, so the glyph drawn is the one that was measured.
            Glyph g = settings.font->GetGlyph(p.style.codepoint, layouter.PixelSize(p.style.size));
            if (!g.visible) continue;
            float k = 1.0f / settings.pixelScale;
            glm::vec2 min{x + p.x + g.bearing.x * k, baseline + (g.bearing.y - g.size.y) * k};
            out.quads.push_back({min, min + g.size * k, g.uvMin, g.uvMax, p.style.color});
        }
        while (!plain.empty() && IsSpace(plain.back())) plain.pop_back();
        out.lines.push_back(EncodeUtf8(plain));
    }
    out.atlasGeneration = settings.font->Generation();
    return out;
}
}  // namespace

}  // namespace engine::ui
