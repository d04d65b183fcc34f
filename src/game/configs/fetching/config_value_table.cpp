/*
 * Stores entries in a vector that keeps insertion order, with a hash index from each lower-cased
 * key to its position there. Writes and lookups pass keys through the same lower-casing, so
 * spelling differences in case meet at one entry. Single lookups use the index, while prefix reads
 * walk the vector to keep its order. The join works on plain texts and needs no table.
 */
#include "game/configs/fetching/config_value_table.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace rumpus::configs {

namespace {

// The cast matters: isspace is undefined for negative char values, which bytes of UTF-8 text can
// be.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string LowerCaseKey(std::string_view key) {
    std::string lower(key);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

void ConfigValueTable::Set(std::string_view key, std::string value, std::string source) {
    std::string lower = LowerCaseKey(key);
    auto found = index_.find(lower);
    if (found != index_.end()) {
        entries_[found->second].value = std::move(value);
        entries_[found->second].source = std::move(source);
        return;
    }
    // The size before the push is the new entry's position. The index must take its copy of the
    // key before the next line moves it away.
    index_.emplace(lower, entries_.size());
    entries_.push_back(ConfigEntry{std::move(lower), std::move(value), std::move(source)});
}

// The pointer goes into the vector, so a later Set that adds a key may invalidate it.
const ConfigEntry* ConfigValueTable::Find(std::string_view key) const {
    auto found = index_.find(LowerCaseKey(key));
    return found == index_.end() ? nullptr : &entries_[found->second];
}

std::vector<std::string> ConfigValueTable::ValuesWithPrefix(std::string_view prefix) const {
    const std::string lower = LowerCaseKey(prefix);
    std::vector<std::string> values;
    for (const auto& entry : entries_) {
        if (entry.key.starts_with(lower)) values.push_back(entry.value);
    }
    return values;
}

std::vector<std::string> ConfigValueTable::SortedKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Splices texts without parsing what the brackets hold: "[1,2]", "[ ]" and " [3] " give "[1,2,3]",
// and no values give "[]".
std::string JoinMultiConfig(const std::vector<std::string>& values) {
    std::string joined = "[";
    bool first = true;
    for (const auto& value : values) {
        const std::string_view trimmed = Trim(value);
        if (trimmed.empty()) continue;
        if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') {
            std::string shown(trimmed.substr(0, 60));
            throw ConfigFormatError("a multi-key value must be a JSON array in brackets, got: " + shown);
        }
        const std::string_view inside = Trim(trimmed.substr(1, trimmed.size() - 2));
        if (inside.empty()) continue;
        // A flag rather than the loop position decides on the comma, because skipped values may
        // come first.
        if (!first) joined += ",";
        joined.append(inside);
        first = false;
    }
    joined += "]";
    return joined;
}

}  // namespace rumpus::configs
