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

// A bracketed group is '[' up to the nearest ']' (the lazy ".*?" of the naming rule).
struct Group {
    size_t open;   // index of '['
    size_t close;  // index of ']'
};

std::vector<Group> Groups(std::string_view text) {
    std::vector<Group> groups;
    size_t at = 0;
    while ((at = text.find('[', at)) != std::string_view::npos) {
        const size_t close = text.find(']', at + 1);
        if (close == std::string_view::npos) break;
        groups.push_back({at, close});
        ++at;  // groups may start inside another: "[[a]" holds "[[a]" and "[a]"
    }
    return groups;
}

// A "[word…]" group, case-insensitively.
bool HasGroupStartingWith(std::string_view lower, const std::vector<Group>& groups, std::string_view word) {
    for (const Group& g : groups)
        if (lower.compare(g.open + 1, word.size(), word) == 0 && g.open + word.size() < g.close) return true;
    return false;
}

bool OnlySpaces(std::string_view text, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (!std::isspace(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// Three groups separated by white space only, then a fourth: the fourth's content. The first
// match from the left wins, as a regular-expression search would give.
std::optional<std::string> FourthGroup(std::string_view text) {
    size_t at = 0;
    while ((at = text.find('[', at)) != std::string_view::npos) {
        size_t cursor = at;
        int found = 0;
        std::optional<std::string> content;
        while (cursor < text.size() && text[cursor] == '[') {
            const size_t close = text.find(']', cursor + 1);
            if (close == std::string_view::npos) break;
            if (++found == 4) {
                content = std::string(text.substr(cursor + 1, close - cursor - 1));
                break;
            }
            size_t next = close + 1;
            while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next]))) ++next;
            if (!OnlySpaces(text, close + 1, next)) break;
            cursor = next;
        }
        if (content) return content;
        ++at;
    }
    return std::nullopt;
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
    const std::vector<Group> groups = Groups(lower);
    for (const char* word : {"install", "purch", "value"})
        if (HasGroupStartingWith(lower, groups, word)) return word;
    if (auto category = FourthGroup(campaign)) return *category;
    return "other";
}

}  // namespace rumpus::analytics
