#include "game/configs/localization/l10n.h"

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"

namespace rumpus::configs {

namespace {

const std::string kPrefsKey = std::string("local:") + L10n::LanguagePreference;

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

void WriteStoredLanguage(SystemLanguage language) {
    engine::Prefs::SetString(kPrefsKey, std::string(LanguageName(language)));
}

}  // namespace

Localization& L10n::Instance() {
    static Localization instance;
    return instance;
}

SystemLanguage L10n::StoredLanguage() {
    if (engine::Prefs::HasKey(kPrefsKey)) {
        const std::string stored = engine::Prefs::GetString(kPrefsKey);
        if (auto language = LanguageFromName(stored)) return *language;
        engine::Log::Warning("Stored language \"{0}\" under {1} is unknown; using the device language", stored,
                             kPrefsKey);
    }
    const SystemLanguage device = DeviceLanguage();
    WriteStoredLanguage(device);
    return device;
}

void L10n::Prepare() { Instance().Load(engine::Resources::LoadText(TableResource), StoredLanguage(), LoadSettings()); }

std::string L10n::Localize(std::string_view key) { return Instance().Localize(key); }

std::string L10n::Localize(std::string_view key, const std::vector<std::string>& args) {
    return Instance().Localize(key, args);
}

std::vector<std::string> L10n::GetAllWithPrefix(std::string_view prefix) { return Instance().GetAllWithPrefix(prefix); }

bool L10n::IsLanguageSupported(SystemLanguage language) {
    if (!Instance().IsReady()) {
        Localization probe;
        probe.Load(std::string(), SystemLanguage::English, LoadSettings());
        return probe.IsLanguageSupported(language);
    }
    return Instance().IsLanguageSupported(language);
}

void L10n::SwitchLanguageTo(SystemLanguage language) {
    if (!IsLanguageSupported(language)) {
        throw UnsupportedLanguageError("Language " + std::string(LanguageName(language)) + " is not supported");
    }
    WriteStoredLanguage(language);
    Prepare();
}

std::vector<SystemLanguage> L10n::GetSupportedLanguages() { return Instance().GetSupportedLanguages(); }

std::string L10n::GetLanguageIcon(SystemLanguage language) { return Instance().GetLanguageIcon(language); }

SystemLanguage L10n::Current() { return Instance().Current(); }

bool L10n::IsReady() { return Instance().IsReady(); }

void L10n::Reset() { Instance() = Localization(); }

}  // namespace rumpus::configs
