/*
 * Turns tagged UTF-8 text into a flat list of code points, each with its own colour and size.
 * ParseRichText walks the decoded text and calls ReadTag at a '<'; recognised tags change a colour
 * or size stack and are dropped, while other text is copied out with the tops of the stacks.
 * StripRichText runs the same parser and keeps just the code points, so both agree on what a tag
 * is.
 */
#include "engine/ui/rich_text.h"

#include <charconv>
#include <utility>

#include "engine/ui/utf.h"

namespace engine::ui {
namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// Packed as 0xRRGGBBAA. Names are in lower case and compared exactly; ReadTag lowers its text
// first, but direct callers of ParseTagColor must do so themselves.
constexpr NamedColor Names[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
};

glm::vec4 FromRgba(uint32_t v) {
    return {float((v >> 24) & 255) / 255.0f, float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f,
            float(v & 255) / 255.0f};
}

// Returns a view into buffer, which must outlive the result and stay unchanged. Only ASCII letters
// are lowered.
std::u32string_view Lower(std::u32string_view s, std::u32string& buffer) {
    buffer.assign(s.begin(), s.end());
    for (auto& c : buffer)
        if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
    return buffer;
}

// Recognises the tag starting at text[i] == '<'; returns its length, or 0 when it is not a tag.
struct Tag {
    // None marks plain text. Style stands for the b and i tags, which are removed without any
    // effect on the characters.
    enum Kind { None, Color, EndColor, Size, EndSize, Style } kind = None;
    glm::vec4 color{1};
    float size = 0;
    size_t length = 0;
};

Tag ReadTag(std::u32string_view text, size_t i) {
    size_t close = text.find(U'>', i);
    if (close == std::u32string_view::npos) return {};
    std::u32string buffer;
    std::u32string_view body = Lower(text.substr(i + 1, close - i - 1), buffer);
    Tag tag;
    // Counts both brackets, so "<b>" has length 3.
    tag.length = close - i + 1;
    // Returns what follows the prefix, without one pair of matching quotes, or nothing when the
    // prefix differs. The size check keeps a lone quote from counting as both ends.
    auto value = [&](std::u32string_view prefix) -> std::optional<std::string> {
        if (body.substr(0, prefix.size()) != prefix) return std::nullopt;
        std::u32string_view v = body.substr(prefix.size());
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return EncodeUtf8(v);
    };
    if (body == U"/color")
        tag.kind = Tag::EndColor;
    else if (body == U"/size")
        tag.kind = Tag::EndSize;
    else if (body == U"b" || body == U"/b" || body == U"i" || body == U"/i")
        tag.kind = Tag::Style;
    else if (auto c = value(U"color=")) {
        auto color = ParseTagColor(*c);
        if (!color) return {};
        tag.kind = Tag::Color;
        tag.color = *color;
    } else if (auto s = value(U"size=")) {
        float size = 0;
        auto [end, error] = std::from_chars(s->data(), s->data() + s->size(), size);
        // The whole value must be a number above zero: "20px" stops before the end and is
        // rejected.
        if (error != std::errc() || end != s->data() + s->size() || size <= 0) return {};
        tag.kind = Tag::Size;
        tag.size = size;
    } else {
        return {};
    }
    return tag;
}

}  // namespace

std::optional<glm::vec4> ParseTagColor(std::string_view value) {
    if (!value.empty() && value[0] == '#') {
        // Six or eight digits plus the '#'.
        if (value.size() != 7 && value.size() != 9) return std::nullopt;
        uint32_t v = 0;
        auto [end, error] = std::from_chars(value.data() + 1, value.data() + value.size(), v, 16);
        if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
        // Six digits are moved up a byte and given full alpha: ff8000 becomes 0xff8000ff.
        return FromRgba(value.size() == 7 ? (v << 8) | 0xff : v);
    }
    for (const auto& n : Names)
        if (n.name == value) return FromRgba(n.rgba);
    return std::nullopt;
}

std::vector<StyledChar> ParseRichText(std::string_view utf8, glm::vec4 baseColor, float baseSize,
                                      bool richText) {
    std::u32string text = DecodeUtf8(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    // The base values stay at the bottom, since end tags pop only above one entry, so back() is
    // valid throughout. The stacks are independent: closing a colour leaves an open size in force.
    std::vector<glm::vec4> colors{baseColor};
    std::vector<float> sizes{baseSize};
    for (size_t i = 0; i < text.size(); ++i) {
        if (richText && text[i] == U'<') {
            Tag tag = ReadTag(text, i);
            if (tag.kind != Tag::None) {
                if (tag.kind == Tag::Color)
                    colors.push_back(tag.color);
                else if (tag.kind == Tag::EndColor && colors.size() > 1)
                    colors.pop_back();
                else if (tag.kind == Tag::Size)
                    sizes.push_back(tag.size);
                else if (tag.kind == Tag::EndSize && sizes.size() > 1)
                    sizes.pop_back();
                // One less than the length because the loop adds one: a "<b>" at 4 sets i to 6 and
                // reading resumes at 7.
                i += tag.length - 1;
                continue;
            }
        }
        // A '<' that starts no tag lands here alone, so the scan can still find a tag right after
        // it, as in "<<b>".
        out.push_back({text[i], colors.back(), sizes.back()});
    }
    return out;
}

std::string StripRichText(std::string_view utf8) {
    std::u32string plain;
    for (const auto& c : ParseRichText(utf8, glm::vec4(1), 1.0f)) plain.push_back(c.codepoint);
    return EncodeUtf8(plain);
}

}  // namespace engine::ui
