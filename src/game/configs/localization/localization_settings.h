/*
 * Plain data describing the language list. Each JsonMembers tuple pairs a JSON name with the field
 * it fills, so these tables must follow any change to the fields.
 */
#pragma once
// Which languages the game offers and their icons ("Settings/LocalizationSettings").
#include <string>
#include <vector>

#include "game/configs/localization/system_language.h"

namespace rumpus::configs {

struct LocalizationItem {
    // A default-constructed item is an enabled English entry with an empty icon path.
    SystemLanguage Language = SystemLanguage::English;
    std::string Icon;  // resource path of the picture
    bool Disabled = false;

    static constexpr auto JsonMembers() {
        return std::make_tuple(Member("Language", &LocalizationItem::Language),
                               Member("Icon", &LocalizationItem::Icon),
                               Member("Disabled", &LocalizationItem::Disabled));
    }
};

struct LocalizationSettings {
    std::vector<LocalizationItem> Items;

    static constexpr const char* ResourcePath = "Settings/LocalizationSettings";

    static constexpr auto JsonMembers() {
        return std::make_tuple(Member("Items", &LocalizationSettings::Items));
    }
};

}  // namespace rumpus::configs
