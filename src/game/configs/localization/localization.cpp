/*
 * Builds a key-to-text map for one language from a CSV table and answers lookups from it. Load
 * picks the language, finds its column in the header row and stores one text per key, falling back
 * to English and then to the first text column. Lookups never fail on an unknown key: the key
 * itself goes through the same formatting and line-break steps as a text would.
 */
#include "game/configs/localization/localization.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/configs/localization/csv_reader.h"
#include "game/configs/localization/text_format.h"

namespace rumpus::configs {

namespace {

// The header cell must equal LanguageName exactly, including letter case; otherwise the language
// counts as having no column.
std::optional<size_t> ColumnOf(const std::vector<std::string>& header, SystemLanguage language) {
    auto found = std::find(header.begin(), header.end(), LanguageName(language));
    if (found == header.end()) return std::nullopt;
    return static_cast<size_t>(found - header.begin());
}

}  // namespace

bool Localization::IsLanguageSupported(SystemLanguage language) const {
    // Answered without the settings because Load falls back to English even when they list
    // nothing.
    if (language == SystemLanguage::English) return true;
    return std::any_of(settings_.Items.begin(), settings_.Items.end(), [&](const LocalizationItem& item) {
        return item.Language == language && !item.Disabled;
    });
}

std::vector<SystemLanguage> Localization::GetSupportedLanguages() const {
    // Follows the settings alone, in their order, so English appears here only when an enabled
    // item lists it.
    std::vector<SystemLanguage> languages;
    for (const auto& item : settings_.Items) {
        if (!item.Disabled) languages.push_back(item.Language);
    }
    return languages;
}

std::string Localization::GetLanguageIcon(SystemLanguage language) const {
    for (const auto& item : settings_.Items) {
        // Disabled items count too, unlike in the two methods above.
        if (item.Language == language) return item.Icon;
    }
    return {};
}

void Localization::Load(const std::optional<std::string>& csvText, SystemLanguage wanted,
                        LocalizationSettings settings) {
    // The settings go in first because IsLanguageSupported on the next line reads them.
    settings_ = std::move(settings);
    current_ = IsLanguageSupported(wanted) ? wanted : SystemLanguage::English;
    // Both containers are cleared together, since order_ must list exactly the keys of texts_ when
    // a table is loaded again.
    texts_.clear();
    order_.clear();
    if (!csvText) engine::Log::Error("The localization table Lockit is missing: texts show their keys");

    const CsvTable table = CsvReader().Read(csvText.value_or(std::string()));
    for (const auto& problem : table.problems) {
        engine::Log::Warning("Lockit line {0}: {1}", problem.line, problem.message);
    }
    // The first row that is not empty serves as the header. Without rows the header is empty, no
    // column is found and the loop below stores nothing.
    const std::vector<std::string> header =
        table.rows.empty() ? std::vector<std::string>() : table.rows.front().cells;
    std::optional<size_t> column = ColumnOf(header, current_);
    if (!column) {
        engine::Log::Warning(
            "There is no localization for {0} language in LocKit, using default {1} language",
            LanguageName(current_), LanguageName(SystemLanguage::English));
        // The language changes along with the column, so Current reports English even if the table
        // has no English column either.
        current_ = SystemLanguage::English;
        column = ColumnOf(header, current_);
    }
    // A table without an English column still shows its first language rather than failing every row.
    const size_t c = column.value_or(1);
    for (size_t i = 1; i < table.rows.size(); ++i) {
        const auto& cells = table.rows[i].cells;
        // A row needs a key and at least one text, which also makes cells[1] valid below. Rows
        // whose key begins with "=" are left out.
        if (cells.size() < 2 || cells.front().starts_with("=")) continue;
        // The reader drops trailing empty cells, so a missing translation can make a row short.
        // With c = 3, the row KEY,Hello has two cells and stores Hello, whereas an empty cell in
        // the middle of a longer row is stored as empty text.
        Store(cells.front(), c < cells.size() ? cells[c] : cells[1]);
    }
    engine::Log::Info("{0} localization loaded", LanguageName(current_));
    isReady_ = true;
}

void Localization::Store(const std::string& key, std::string text) {
    // For a repeated key the last text wins but the key keeps its first place, so order_ holds no
    // duplicates and Size counts distinct keys.
    auto [at, inserted] = texts_.insert_or_assign(key, std::move(text));
    if (inserted) order_.push_back(key);
}

// The result refers either to the stored text or to scratch, so the caller must keep scratch alive
// and unchanged while using it.
const std::string& Localization::TextOrKey(std::string_view key, std::string& scratch) const {
    scratch.assign(key);
    auto found = texts_.find(scratch);
    return found == texts_.end() ? scratch : found->second;
}

std::string Localization::Localize(std::string_view key) const {
    std::string scratch;
    return ReplaceEscapedNewlines(TextOrKey(key, scratch));
}

std::string Localization::Localize(std::string_view key, const std::vector<std::string>& args) const {
    std::string scratch;
    const std::string& text = TextOrKey(key, scratch);
    // Formatting goes into a separate string, leaving the text intact for the fallback in the
    // handler.
    std::string formatted;
    try {
        formatted = FormatComposite(text, args);
    } catch (const TextFormatError& error) {
        engine::Log::Error("Localized text of {0} cannot be formatted, shown unformatted: {1}", key,
                           error.what());
        return ReplaceEscapedNewlines(text);
    }
    // Plural forms are applied after the arguments are filled in, and line breaks are replaced
    // last, so an escaped newline that came in through an argument is converted as well.
    return ReplaceEscapedNewlines(ApplyPluralForms(std::move(formatted), args));
}

std::vector<std::string> Localization::GetAllWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    // Walks order_ because an unordered_map has no table order to offer. An empty prefix matches
    // every key.
    for (const auto& key : order_) {
        if (key.starts_with(prefix)) keys.push_back(key);
    }
    return keys;
}

}  // namespace rumpus::configs
