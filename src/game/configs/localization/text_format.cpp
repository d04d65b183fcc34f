/*
 * Turns localized templates into final text in three independent steps that share no state; the
 * caller decides which to run and in what order. FormatComposite scans once from left to right,
 * fills in the arguments and throws on malformed input. ApplyPluralForms rewrites the text pass by
 * pass until no construction is left to resolve, and it logs problems instead of throwing. Its
 * helpers find a construction, parse its argument and expand the chosen form.
 */
#include "game/configs/localization/text_format.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/log/log.h"

namespace rumpus::configs {

namespace {

// Exclusive limit, checked after each digit. The value is therefore at most 999999 before the next
// multiplication by 10, which keeps it well within int.
constexpr int kMaxIndexOrAlignment = 1000000;

// Counts UTF-8 code points by skipping continuation bytes (binary 10xxxxxx), so a two-byte
// Cyrillic letter counts as one column when padding.
size_t CodePoints(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// Reads digits at pos; nothing when there are none or the number is too large.
std::optional<int> ReadNumber(std::string_view text, size_t& pos) {
    // On failure pos may already have moved past some digits, so callers must give up rather than
    // parse on from there.
    const size_t start = pos;
    int value = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + (text[pos++] - '0');
        if (value >= kMaxIndexOrAlignment) return std::nullopt;
    }
    if (pos == start) return std::nullopt;
    return value;
}

void SkipSpaces(std::string_view text, size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
}

[[noreturn]] void Malformed(std::string_view format, const std::string& why) {
    throw TextFormatError("Input string was not in a correct format (" + why + "): " + std::string(format));
}

}  // namespace

std::string FormatComposite(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos];
        // Only a brace outside an item gets here, because an item consumes its own closing brace
        // below.
        if (c == '}') {
            if (pos + 1 < format.size() && format[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            Malformed(format, "a lone '}'");
        }
        if (c != '{') {
            out += c;
            ++pos;
            continue;
        }
        if (pos + 1 < format.size() && format[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }
        ++pos;
        // The index must follow the brace directly: "{ 0}" is malformed, while "{0 }" and "{0 ,
        // 5}" are accepted.
        auto index = ReadNumber(format, pos);
        if (!index) Malformed(format, "a format item without an index");
        SkipSpaces(format, pos);
        int alignment = 0;
        if (pos < format.size() && format[pos] == ',') {
            ++pos;
            SkipSpaces(format, pos);
            const bool left = pos < format.size() && format[pos] == '-';
            if (left) ++pos;
            auto width = ReadNumber(format, pos);
            if (!width) Malformed(format, "a bad alignment");
            alignment = left ? -*width : *width;
            SkipSpaces(format, pos);
        }
        if (pos < format.size() && format[pos] == ':') {
            // Skips the format part up to the closing brace, so "{0:N2}" gives the same text as
            // "{0}".
            while (pos < format.size() && format[pos] != '}') {
                if (format[pos] == '{') Malformed(format, "a '{' inside a format part");
                ++pos;
            }
        }
        if (pos >= format.size() || format[pos] != '}') Malformed(format, "a format item that is not closed");
        ++pos;
        // Checked once the item has been parsed in full, so a syntax error is reported ahead of a
        // missing argument.
        if (static_cast<size_t>(*index) >= args.size()) {
            Malformed(format, "index " + std::to_string(*index) + " but " + std::to_string(args.size()) +
                                  " arguments");
        }
        const std::string& arg = args[*index];
        // A positive alignment pads on the left and a negative one on the right: "42" becomes "
        // 42" with {0,5} and "42   " with {0,-5}. Longer arguments are not cut.
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        const size_t length = CodePoints(arg);
        const std::string padding = length < width ? std::string(width - length, ' ') : std::string();
        out += alignment > 0 ? padding + arg : arg + padding;
    }
    return out;
}

PluralForm ChoosePluralForm(int64_t value) {
    // The last two digits are tested before the last one, so that 11 to 19 are caught first: 112
    // leaves 12 and takes Plural5, while 21 takes Single and 23 Plural2. Remainders keep the sign
    // in C++, so negative values fall through to Plural5.
    const int64_t a = value % 100;
    const int64_t b = a % 10;
    if (a >= 11 && a <= 19) return PluralForm::Plural5;
    if (b >= 2 && b <= 4) return PluralForm::Plural2;
    if (b == 1) return PluralForm::Single;
    return PluralForm::Plural5;
}

namespace {

// The views point into the searched text and are valid only until that text changes.
struct PluralConstruction {
    size_t start = 0;
    size_t length = 0;
    int ref = 0;
    std::string_view single, plural2, plural5;
};

// The first "[d|single|plural2|plural5]" or "[d|single|plural2]" at or after from, matched as the
// lazy pattern \[(\d)\|(.*?)\|(.*?)(?:\|(.*?)\]|\]) would: the parts never cross a line feed.
std::optional<PluralConstruction> FindConstruction(std::string_view text, size_t from) {
    size_t s = text.find('[', from);
    while (s != std::string_view::npos) {
        // The argument number is exactly one digit, so "[12|" does not start a construction and
        // arguments beyond index 9 cannot be referred to.
        if (s + 2 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[s + 1])) ||
            text[s + 2] != '|') {
            s = text.find('[', s + 1);
            continue;
        }
        size_t lineEnd = text.find('\n', s);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const size_t singleEnd = text.find('|', s + 3);
        // The closing bracket is looked for only after the first form, so that form may itself
        // contain a ']'.
        const size_t close = singleEnd == std::string_view::npos ? singleEnd : text.find(']', singleEnd + 1);
        if (close == std::string_view::npos || close >= lineEnd) {
            // No later start on this line can close either: go on with the next line.
            s = lineEnd == text.size() ? std::string_view::npos : text.find('[', lineEnd);
            continue;
        }
        // plural2 ends at the first '|' before the closing ']' (then plural5 runs to it), or at the ']'.
        const size_t bar = text.find('|', singleEnd + 1);
        const std::string_view single = text.substr(s + 3, singleEnd - s - 3);
        // When there is no second bar, npos is greater than any close, so the comparison also
        // covers the two-form case. In "[0|a|b|c|d]" the last form is "c|d".
        if (bar < close) {
            return PluralConstruction{s,
                                      close + 1 - s,
                                      text[s + 1] - '0',
                                      single,
                                      text.substr(singleEnd + 1, bar - singleEnd - 1),
                                      text.substr(bar + 1, close - bar - 1)};
        }
        const std::string_view plural2 = text.substr(singleEnd + 1, close - singleEnd - 1);
        // With two forms the second serves as plural5 too. "[0|apple|apples]" at position 0 has
        // its bar at 8 and its bracket at 15, which gives length 16.
        return PluralConstruction{s, close + 1 - s, text[s + 1] - '0', single, plural2, plural2};
    }
    return std::nullopt;
}

std::optional<int64_t> ParseInteger(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Only the 32-bit range is accepted, although the result is wider: "3000000000" counts as
    // unparsable.
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed, so "1.5" or "3 days" is not an integer.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A replacement text as a regular-expression replacement whose pattern is the construction itself
// (so it has only group 0): $$, $0, ${0}, $&, $`, $', $_ and $+ are substituted, anything else is literal.
std::string ExpandReplacement(std::string_view form, std::string_view text, size_t at, size_t length) {
    std::string out;
    for (size_t i = 0; i < form.size(); ++i) {
        // A '$' at the very end has nothing to select and stays literal.
        if (form[i] != '$' || i + 1 >= form.size()) {
            out += form[i];
            continue;
        }
        const char n = form[i + 1];
        if (n == '$') {
            out += '$';
        } else if (n == '0' || n == '&' || n == '+') {
            out.append(text.substr(at, length));
        } else if (n == '`') {
            out.append(text.substr(0, at));
        } else if (n == '\'') {
            out.append(text.substr(at + length));
        } else if (n == '_') {
            out.append(text);
        } else if (form.substr(i + 1).starts_with("{0}")) {
            out.append(text.substr(at, length));
            // "${0}" is four characters long: two are skipped here, one below and one by the loop.
            i += 2;
        } else {
            // Emits just the '$' and skips the extra step below, so the next character is handled
            // on its own turn.
            out += '$';
            continue;
        }
        ++i;
    }
    return out;
}

// Inserted text is not searched again within this call, and expansions refer to the text as it was
// before the call. The target must not be empty, or the search would not advance; the shortest
// construction, "[0||]", has five characters.
std::string ReplaceEvery(const std::string& text, std::string_view target, std::string_view form) {
    std::string out;
    size_t pos = 0;
    for (size_t at = text.find(target); at != std::string::npos; at = text.find(target, pos)) {
        out.append(text, pos, at - pos);
        out += ExpandReplacement(form, text, at, target.size());
        pos = at + target.size();
    }
    out.append(text, pos);
    return out;
}

// No real text has a hundred plural constructions or 64 KiB; beyond that a form is feeding itself.
constexpr size_t kMaxPluralPasses = 100;
constexpr size_t kMaxPluralTextBytes = 64 * 1024;

}  // namespace

std::string ApplyPluralForms(std::string text, const std::vector<std::string>& args) {
    size_t from = 0;
    // Each pass resolves the first construction found from `from` on, along with its identical
    // copies. With the argument "3", "3 [0|day|days]" becomes "3 days", and the next pass finds
    // nothing and returns. Passes that leave the text unchanged count towards the limit too.
    for (size_t pass = 0; pass < kMaxPluralPasses; ++pass) {
        auto found = FindConstruction(text, from);
        if (!found) return text;
        const std::string construction = text.substr(found->start, found->length);
        // The fallback for both error branches below; only a parsed argument replaces it.
        std::string_view form = found->plural5;
        if (static_cast<size_t>(found->ref) >= args.size()) {
            engine::Log::Error(
                "Not enough parameters in localized string. Number of parameters is {0}, but argNumber is "
                "{1} in "
                "plural forms construction {2}. Replacing with plural5 form.",
                args.size(), found->ref, construction);
        } else if (auto value = ParseInteger(args[found->ref])) {
            const PluralForm chosen = ChoosePluralForm(*value);
            form = chosen == PluralForm::Single    ? found->single
                   : chosen == PluralForm::Plural2 ? found->plural2
                                                   : found->plural5;
        } else {
            engine::Log::Error(
                "Cannot parse argument {0}, which is {1}. Problem in plural forms construction {2}. "
                "Replacing it "
                "with plural5 form.",
                found->ref, args[found->ref], construction);
        }
        std::string replaced = ReplaceEvery(text, construction, std::string(form));
        // A form such as "$0" expands to the construction itself. Searching from the character
        // after its '[' keeps the loop from finding it again straight away.
        if (replaced == text) {
            // The form reproduces the construction: leave it and look further on.
            from = found->start + 1;
            continue;
        }
        // Checked before the assignment, so the text returned is the one from before the oversized
        // pass.
        if (replaced.size() > kMaxPluralTextBytes) {
            engine::Log::Error("Plural forms keep growing the localized text; stopped at construction {0}",
                               construction);
            return text;
        }
        text = std::move(replaced);
        // A replacement can bring in a new construction anywhere in the text, so the search starts
        // over. The views in found no longer hold after the move above.
        from = 0;
    }
    engine::Log::Error("Plural forms did not settle after {0} replacements; the text is left as it is",
                       kMaxPluralPasses);
    return text;
}

std::string ReplaceEscapedNewlines(std::string text) {
    // The two characters shrink to one, so at + 1 is the first position after the inserted line
    // break.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

}  // namespace rumpus::configs
