#include "game/analytics/attribution/campaign_category.h"

#include <cctype>
#include <optional>
#include <vector>

namespace rumpus::analytics {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = Lower(c);
    return lower;
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A bracketed group runs from a '[' to the nearest ']' after it (the lazy ".*?" of the naming
// rule), so every '[' before the last ']' opens one: "[word" there is a "[word…]" group.
bool HasGroupStartingWith(std::string_view lower, std::string_view word) {
    const size_t lastClose = lower.rfind(']');
    if (lastClose == std::string_view::npos) return false;
    for (size_t at = lower.find('['); at < lastClose; at = lower.find('[', at + 1))
        if (lower.compare(at + 1, word.size(), word) == 0) return true;
    return false;
}

// "(?:\[.*?\]\s*?){3}\[(.*?)\]": a group's content may hold brackets too, so the pattern asks
// for three "]", white space, "[" junctions after the first '[', then a ']'. The earliest
// junctions win, as the lazy pattern prefers, and the category runs from the third junction's
// '[' to the next ']'. Every search moves forward: linear in the text's length.
std::optional<std::string> FourthGroup(std::string_view text) {
    size_t open = text.find('[');
    if (open == std::string_view::npos) return std::nullopt;
    for (int junction = 0; junction < 3; ++junction) {
        size_t close = text.find(']', open + 1);
        for (;;) {
            if (close == std::string_view::npos) return std::nullopt;
            size_t at = close + 1;
            while (at < text.size() && IsSpace(text[at])) ++at;
            if (at < text.size() && text[at] == '[') {
                open = at;
                break;
            }
            close = text.find(']', close + 1);
        }
    }
    const size_t close = text.find(']', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return std::string(text.substr(open + 1, close - open - 1));
}

}  // namespace

std::string ExtractCategory(std::string_view campaign) {
    if (campaign.substr(0, 2) == "0|") {
        std::vector<std::string_view> parts;
        size_t start = 0;
        for (;;) {
            const size_t bar = campaign.find('|', start);
            parts.push_back(campaign.substr(start, bar == std::string_view::npos ? bar : bar - start));
            if (bar == std::string_view::npos || parts.size() > 4) break;
            start = bar + 1;
        }
        return parts.size() > 3 ? LowerAscii(parts[3]) : "other";
    }
    const std::string lower = LowerAscii(campaign);
    for (const char* word : {"install", "purch", "value"})
        if (HasGroupStartingWith(lower, word)) return word;
    if (auto category = FourthGroup(campaign)) return *category;
    return "other";
}

}  // namespace rumpus::analytics
