#pragma once
// The languages a device can report, numbered as the platform numbers them (English is 10).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/configs/json/json_reader.h"

namespace rumpus::configs {

enum class SystemLanguage : int32_t {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English = 10,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian = 20,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian = 30,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified = 40,
    ChineseTraditional,
    Unknown,
};

std::string_view LanguageName(SystemLanguage language);
std::optional<SystemLanguage> LanguageFromName(std::string_view name);

// The device's language from LC_ALL, LC_MESSAGES, LANG or LANGUAGE ("ru_RU.UTF-8" is Russian);
// Unknown when none names a language.
SystemLanguage DeviceLanguage();

// Belarusian, Bulgarian, Russian and Ukrainian are written in Cyrillic, which needs its own fonts.
bool IsCyrillic(SystemLanguage language);

}  // namespace rumpus::configs

// Read from configuration and stored in the preferences by member name.
template <>
struct engine::EnumNames<rumpus::configs::SystemLanguage> {
    static const std::array<std::pair<rumpus::configs::SystemLanguage, std::string_view>, 43> members;
};
