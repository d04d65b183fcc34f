/*
 * Converts languages to and from their names and works out the device's language from the
 * environment. DeviceLanguage cuts a locale string down to its language code and looks that up in
 * kCodes, while the names go through the enum table at the end. The two tables are separate, so a
 * new language needs a row in the names table and, if a device should report it, a code as well.
 */
#include "game/configs/localization/system_language.h"

#include <cstdlib>
#include <string>

namespace rumpus::configs {

using L = SystemLanguage;

std::string_view LanguageName(SystemLanguage language) { return engine::FindEnumName(language); }

std::optional<SystemLanguage> LanguageFromName(std::string_view name) {
    return engine::ParseEnum<SystemLanguage>(name);
}

namespace {

struct LocaleCode {
    std::string_view code;
    SystemLanguage language;
};

// Codes are compared exactly, in lower case. Several may share a language, as nb, nn and no do.
// "zh" gives Chinese whatever the region, so the simplified and traditional members are not
// results of DeviceLanguage.
constexpr LocaleCode kCodes[] = {
    {"af", L::Afrikaans},  {"ar", L::Arabic},        {"eu", L::Basque},        {"be", L::Belarusian},
    {"bg", L::Bulgarian},  {"ca", L::Catalan},       {"zh", L::Chinese},       {"cs", L::Czech},
    {"da", L::Danish},     {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},
    {"fo", L::Faroese},    {"fi", L::Finnish},       {"fr", L::French},        {"de", L::German},
    {"el", L::Greek},      {"he", L::Hebrew},        {"hu", L::Hungarian},     {"is", L::Icelandic},
    {"id", L::Indonesian}, {"it", L::Italian},       {"ja", L::Japanese},      {"ko", L::Korean},
    {"lv", L::Latvian},    {"lt", L::Lithuanian},    {"nb", L::Norwegian},     {"nn", L::Norwegian},
    {"no", L::Norwegian},  {"pl", L::Polish},        {"pt", L::Portuguese},    {"ro", L::Romanian},
    {"ru", L::Russian},    {"sh", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"sr", L::SerboCroatian},
    {"sk", L::Slovak},     {"sl", L::Slovenian},     {"es", L::Spanish},       {"sv", L::Swedish},
    {"th", L::Thai},       {"tr", L::Turkish},       {"uk", L::Ukrainian},     {"vi", L::Vietnamese},
};

}  // namespace

SystemLanguage DeviceLanguage() {
    // The order is the priority: an earlier variable that names a locale hides the later ones.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || value[0] == '\0') continue;
        const std::string_view locale(value);
        // These locales name no language, so the search moves on: with LC_ALL=C and
        // LANG=de_DE.UTF-8 the result is German.
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) continue;
        // Keeps what stands before the first separator: "pt_BR.UTF-8" gives "pt", and the list
        // "fr:en" gives just "fr". Without a separator the whole value is the code.
        const std::string_view code = locale.substr(0, locale.find_first_of("_.@:-"));
        for (const auto& entry : kCodes) {
            if (entry.code == code) return entry.language;
        }
        // An unlisted code ends the search instead of trying the next variable, so a
        // lower-priority setting does not override the user's choice.
        return L::Unknown;
    }
    return L::Unknown;
}

// SerboCroatian is not included, so a device set to "sr" keeps the default fonts.
bool IsCyrillic(SystemLanguage language) {
    return language == L::Belarusian || language == L::Bulgarian || language == L::Russian ||
           language == L::Ukrainian;
}

}  // namespace rumpus::configs

using L = rumpus::configs::SystemLanguage;

// The size 43 is repeated in the header's declaration, and both must change along with the enum.
// The alias above is declared again because the earlier one is local to the namespace.
const std::array<std::pair<L, std::string_view>, 43> engine::EnumNames<L>::members{{
    {L::Afrikaans, "Afrikaans"},
    {L::Arabic, "Arabic"},
    {L::Basque, "Basque"},
    {L::Belarusian, "Belarusian"},
    {L::Bulgarian, "Bulgarian"},
    {L::Catalan, "Catalan"},
    {L::Chinese, "Chinese"},
    {L::Czech, "Czech"},
    {L::Danish, "Danish"},
    {L::Dutch, "Dutch"},
    {L::English, "English"},
    {L::Estonian, "Estonian"},
    {L::Faroese, "Faroese"},
    {L::Finnish, "Finnish"},
    {L::French, "French"},
    {L::German, "German"},
    {L::Greek, "Greek"},
    {L::Hebrew, "Hebrew"},
    {L::Hungarian, "Hungarian"},
    {L::Icelandic, "Icelandic"},
    {L::Indonesian, "Indonesian"},
    {L::Italian, "Italian"},
    {L::Japanese, "Japanese"},
    {L::Korean, "Korean"},
    {L::Latvian, "Latvian"},
    {L::Lithuanian, "Lithuanian"},
    {L::Norwegian, "Norwegian"},
    {L::Polish, "Polish"},
    {L::Portuguese, "Portuguese"},
    {L::Romanian, "Romanian"},
    {L::Russian, "Russian"},
    {L::SerboCroatian, "SerboCroatian"},
    {L::Slovak, "Slovak"},
    {L::Slovenian, "Slovenian"},
    {L::Spanish, "Spanish"},
    {L::Swedish, "Swedish"},
    {L::Thai, "Thai"},
    {L::Turkish, "Turkish"},
    {L::Ukrainian, "Ukrainian"},
    {L::Vietnamese, "Vietnamese"},
    {L::ChineseSimplified, "ChineseSimplified"},
    {L::ChineseTraditional, "ChineseTraditional"},
    {L::Unknown, "Unknown"},
}};
