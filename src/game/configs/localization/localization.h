#pragma once
// One loaded text table: key -> text of the current language, with lookups, formatting and plural forms.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/configs/localization/localization_settings.h"

namespace rumpus::configs {

class Localization {
  public:
    // Loads the table text for the wanted language (English when it is not offered or has no column).
    // No table text: an empty table (lookups show their keys) and an error in the log.
    void Load(const std::optional<std::string>& csvText, SystemLanguage wanted,
              LocalizationSettings settings);

    // English always; other languages when the settings offer them (an item that is not disabled).
    bool IsLanguageSupported(SystemLanguage language) const;
    std::vector<SystemLanguage> GetSupportedLanguages() const;
    // The icon of the first settings item for the language, or empty.
    std::string GetLanguageIcon(SystemLanguage language) const;

    // The text under the key, or the key itself; \n becomes a line break.
    std::string Localize(std::string_view key) const;
    // Composite format with the arguments, then plural forms, then line breaks. A malformed format
    // is logged and the unformatted text returned.
    std::string Localize(std::string_view key, const std::vector<std::string>& args) const;
    // Keys that begin with the prefix, in table order.
    std::vector<std::string> GetAllWithPrefix(std::string_view prefix) const;
    bool Contains(std::string_view key) const { return texts_.contains(std::string(key)); }

    SystemLanguage Current() const { return current_; }
    bool IsReady() const { return isReady_; }
    size_t Size() const { return order_.size(); }

  private:
    void Store(const std::string& key, std::string text);
    const std::string& TextOrKey(std::string_view key, std::string& scratch) const;

    LocalizationSettings settings_;
    SystemLanguage current_ = SystemLanguage::English;
    std::unordered_map<std::string, std::string> texts_;
    std::vector<std::string> order_;
    bool isReady_ = false;
};

}  // namespace rumpus::configs
