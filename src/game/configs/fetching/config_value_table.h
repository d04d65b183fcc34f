#pragma once
// Configuration values by key, case-insensitively, in insertion order (multi-key joins follow it).
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rumpus::configs {

struct ConfigEntry {
    std::string key;     // lower case
    std::string value;   // JSON text
    std::string source;  // where the value came from ("Resources Configs", ...)
};

class ConfigValueTable {
  public:
    // Replacing keeps the key's place in the order.
    void Set(std::string_view key, std::string value, std::string source);
    const ConfigEntry* Find(std::string_view key) const;
    // Values of every key that begins with the prefix, in insertion order.
    std::vector<std::string> ValuesWithPrefix(std::string_view prefix) const;
    std::vector<std::string> SortedKeys() const;
    const std::vector<ConfigEntry>& Entries() const { return entries_; }
    size_t Size() const { return entries_.size(); }

  private:
    std::vector<ConfigEntry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

std::string LowerCaseKey(std::string_view key);

// Joins the JSON arrays of a multi-key into one array text. Every non-blank value must be a bracketed list;
// lists with nothing inside ("[]", "[ ]") add nothing, so no value can produce "[,...]".
// A value that is not a bracketed list is a ConfigFormatError naming it.
std::string JoinMultiConfig(const std::vector<std::string>& values);

class ConfigFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace rumpus::configs
