/*
 * Reads the authored skin list from JSON and finds skins by id. Only shopModel may be absent: a
 * missing id, prefab or type, or an unknown type name, throws and fails the whole list.
 */
#include "game/meta/shop/weapon_skin_settings.h"

#include <stdexcept>

#include "engine/core/enum_names.h"

namespace rumpus::meta {

void from_json(const nlohmann::json& j, WeaponSkinItem& item) {
    item.id = j.at("id").get<std::string>();
    item.prefab = j.at("prefab").get<std::string>();
    item.shopModel = j.value("shopModel", std::string());
    const auto type = j.at("type").get<std::string>();
    auto parsed = engine::ParseEnum<gameplay::hands::HandsType>(type);
    if (!parsed) throw std::runtime_error("weapon skin " + item.id + ": unknown hands type " + type);
    item.type = *parsed;
}

void from_json(const nlohmann::json& j, WeaponSkinSettingsData& data) {
    data.weaponSkinItems = j.at("weaponSkinItems").get<std::vector<WeaponSkinItem>>();
}

// Without loaded data no id is known. The pointer goes into Data's vector, so it is valid only
// while that list is unchanged.
const WeaponSkinItem* WeaponSkinSettings::GetItemFor(const std::string& id) const {
    if (!Data) return nullptr;
    for (const auto& item : Data->weaponSkinItems)
        if (item.id == id) return &item;
    return nullptr;
}

}  // namespace rumpus::meta
