#pragma once
// Rich-text tags in UI texts: <color=#RRGGBB[AA]> or <color=name> ... </color>, <size=N> ...
// </size>, and <b>, <i> (accepted and removed; the default font has one weight). A tag that is
// not one of these, or is malformed, is shown as plain text.
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct StyledChar {
    char32_t codepoint;
    glm::vec4 color;
    float size;  // font size in canvas units
};

std::vector<StyledChar> ParseRichText(std::string_view utf8, glm::vec4 baseColor, float baseSize,
                                      bool richText = true);
// The text a reader sees: the tags taken out.
std::string StripRichText(std::string_view utf8);
// "#RRGGBB", "#RRGGBBAA" or one of the usual colour names; nothing when not a colour.
std::optional<glm::vec4> ParseTagColor(std::string_view value);

}  // namespace engine::ui
