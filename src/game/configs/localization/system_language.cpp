#include "game/configs/localization/system_language.h"

#include <cstdlib>
#include <string>

namespace rumpus::configs {

using L = SystemLanguage;

const std::array<std::pair<std::string_view, SystemLanguage>, 43> JsonEnum<SystemLanguage>::Members{{
    {"Afrikaans", L::Afrikaans},
    {"Arabic", L::Arabic},
    {"Basque", L::Basque},
    {"Belarusian", L::Belarusian},
    {"Bulgarian", L::Bulgarian},
    {"Catalan", L::Catalan},
    {"Chinese", L::Chinese},
    {"Czech", L::Czech},
    {"Danish", L::Danish},
    {"Dutch", L::Dutch},
    {"English", L::English},
    {"Estonian", L::Estonian},
    {"Faroese", L::Faroese},
    {"Finnish", L::Finnish},
    {"French", L::French},
    {"German", L::German},
    {"Greek", L::Greek},
    {"Hebrew", L::Hebrew},
    {"Hungarian", L::Hungarian},
    {"Icelandic", L::Icelandic},
    {"Indonesian", L::Indonesian},
    {"Italian", L::Italian},
    {"Japanese", L::Japanese},
    {"Korean", L::Korean},
    {"Latvian", L::Latvian},
    {"Lithuanian", L::Lithuanian},
    {"Norwegian", L::Norwegian},
    {"Polish", L::Polish},
    {"Portuguese", L::Portuguese},
    {"Romanian", L::Romanian},
    {"Russian", L::Russian},
    {"SerboCroatian", L::SerboCroatian},
    {"Slovak", L::Slovak},
    {"Slovenian", L::Slovenian},
    {"Spanish", L::Spanish},
    {"Swedish", L::Swedish},
    {"Thai", L::Thai},
    {"Turkish", L::Turkish},
    {"Ukrainian", L::Ukrainian},
    {"Vietnamese", L::Vietnamese},
    {"ChineseSimplified", L::ChineseSimplified},
    {"ChineseTraditional", L::ChineseTraditional},
    {"Unknown", L::Unknown},
}};

namespace {

std::array<std::pair<SystemLanguage, std::string_view>, 43> ValueNamePairs() {
    std::array<std::pair<SystemLanguage, std::string_view>, 43> pairs{};
    for (size_t i = 0; i < pairs.size(); ++i) {
        pairs[i] = {JsonEnum<SystemLanguage>::Members[i].second, JsonEnum<SystemLanguage>::Members[i].first};
    }
    return pairs;
}

}  // namespace

std::string_view LanguageName(SystemLanguage language) { return EnumName(language); }

std::optional<SystemLanguage> LanguageFromName(std::string_view name) {
    for (const auto& [member, language] : JsonEnum<SystemLanguage>::Members) {
        if (member == name) return language;
    }
    return std::nullopt;
}

namespace {

struct LocaleCode {
    std::string_view code;
    SystemLanguage language;
};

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
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || value[0] == '\0') continue;
        const std::string_view locale(value);
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) continue;
        const std::string_view code = locale.substr(0, locale.find_first_of("_.@:-"));
        for (const auto& entry : kCodes) {
            if (entry.code == code) return entry.language;
        }
        return L::Unknown;
    }
    return L::Unknown;
}

bool IsCyrillic(SystemLanguage language) {
    return language == L::Belarusian || language == L::Bulgarian || language == L::Russian ||
           language == L::Ukrainian;
}

}  // namespace rumpus::configs

const std::array<std::pair<rumpus::configs::SystemLanguage, std::string_view>, 43>
    rumpus::core::EnumText<rumpus::configs::SystemLanguage>::members = rumpus::configs::ValueNamePairs();
