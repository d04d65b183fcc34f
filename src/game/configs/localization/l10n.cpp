/*
 * Keeps one Localization for the process and feeds it from packaged resources and the stored
 * language preference. Prepare fills it, and lookups simply forward to it, so before Prepare they
 * see an empty table. Switching language stores the choice and then runs Prepare again, which
 * reloads both the table and the settings.
 */
#include "game/configs/localization/l10n.h"

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "game/core/framework/player_prefs_stored_value.h"

namespace rumpus::configs {

namespace {

// Missing and invalid settings are both logged and replaced by default-constructed ones, so
// loading the table can still go on.
LocalizationSettings LoadSettings() {
    auto text = engine::Resources::LoadText(LocalizationSettings::ResourcePath);
    if (!text) {
        engine::Log::Error("Error while loading settings from path {0}", LocalizationSettings::ResourcePath);
        return {};
    }
    try {
        return ParseJson<LocalizationSettings>(*text);
    } catch (const std::exception& error) {
        engine::Log::Error("Localization settings {0} are invalid: {1}", LocalizationSettings::ResourcePath,
                           error.what());
        return {};
    }
}

// Made at each use: it restores the preference (writing the device language when absent, and
// replacing a name that is no longer a language).
core::PlayerPrefsStoredValue<SystemLanguage> StoredLanguageValue() {
    return core::PlayerPrefsStoredValue<SystemLanguage>(L10n::LanguagePreference, DeviceLanguage());
}

}  // namespace

Localization& L10n::Instance() {
    // Built on the first call, so it does not depend on the order in which other static objects
    // are initialised.
    static Localization instance;
    return instance;
}

SystemLanguage L10n::StoredLanguage() { return StoredLanguageValue().Value(); }

void L10n::Prepare() {
    Instance().Load(engine::Resources::LoadText(TableResource), StoredLanguage(), LoadSettings());
}

std::string L10n::Localize(std::string_view key) { return Instance().Localize(key); }

std::string L10n::Localize(std::string_view key, const std::vector<std::string>& args) {
    return Instance().Localize(key, args);
}

std::vector<std::string> L10n::GetAllWithPrefix(std::string_view prefix) {
    return Instance().GetAllWithPrefix(prefix);
}

bool L10n::IsLanguageSupported(SystemLanguage language) {
    // Before Prepare the shared instance holds no loaded settings, so a temporary one loads them
    // to answer. It gets an empty text rather than nullopt, which would log the table as missing.
    if (!Instance().IsReady()) {
        Localization probe;
        probe.Load(std::string(), SystemLanguage::English, LoadSettings());
        return probe.IsLanguageSupported(language);
    }
    return Instance().IsLanguageSupported(language);
}

void L10n::SwitchLanguageTo(SystemLanguage language) {
    // Checked before anything is stored, so a rejected language leaves both the preference and the
    // loaded table as they were.
    if (!IsLanguageSupported(language)) {
        throw UnsupportedLanguageError("Language " + std::string(LanguageName(language)) +
                                       " is not supported");
    }
    // Must come before Prepare, which takes the language from the preference and would otherwise
    // reload the old one.
    StoredLanguageValue().SetValue(language);
    Prepare();
}

std::vector<SystemLanguage> L10n::GetSupportedLanguages() { return Instance().GetSupportedLanguages(); }

std::string L10n::GetLanguageIcon(SystemLanguage language) { return Instance().GetLanguageIcon(language); }

SystemLanguage L10n::Current() { return Instance().Current(); }

bool L10n::IsReady() { return Instance().IsReady(); }

// Assigns over the same object, so references to it stay valid and IsReady is false again. The
// stored preference is not touched.
void L10n::Reset() { Instance() = Localization(); }

}  // namespace rumpus::configs
