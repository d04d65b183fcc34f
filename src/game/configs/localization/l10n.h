#pragma once
// The process-wide localization service. Prepare() loads the table "Lockit" and the settings
// "Settings/LocalizationSettings" from the packaged resources, in the language kept in the "Lang"
// preference (the device language the first time). Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "game/configs/localization/localization.h"

namespace rumpus::configs {

class UnsupportedLanguageError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

class L10n {
  public:
    static constexpr const char* TableResource = "Lockit";
    static constexpr const char* LanguagePreference = "Lang";

    static void Prepare();
    static std::string Localize(std::string_view key);
    static std::string Localize(std::string_view key, const std::vector<std::string>& args);
    static std::vector<std::string> GetAllWithPrefix(std::string_view prefix);

    static bool IsLanguageSupported(SystemLanguage language);
    // Stores the language and reloads; UnsupportedLanguageError "Language {0} is not supported" otherwise.
    static void SwitchLanguageTo(SystemLanguage language);
    static std::vector<SystemLanguage> GetSupportedLanguages();
    static std::string GetLanguageIcon(SystemLanguage language);

    static SystemLanguage Current();
    static bool IsReady();
    // The language kept in the preference (written with the device language when absent).
    static SystemLanguage StoredLanguage();

    // Forgets the loaded table (tests).
    static void Reset();

  private:
    static Localization& Instance();
};

}  // namespace rumpus::configs
