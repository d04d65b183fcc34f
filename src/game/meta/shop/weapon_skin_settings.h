#pragma once
// The weapon skins: for each id, the template of the gun's model (with its muzzle flash), the model
// the shop shows, and the kind of hands gun it dresses. An authored asset at
// "Settings/WeaponSkinSettingsData" ({"weaponSkinItems": [{"id", "prefab", "shopModel", "type"}]}).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/framework/inspector_settings.h"
#include "game/gameplay/character/hands/i_character_hands.h"

namespace rumpus::meta {

struct WeaponSkinItem {
    std::string id;
    std::string prefab;
    std::string shopModel;
    gameplay::hands::HandsType type = gameplay::hands::HandsType::Pistol;
};

struct WeaponSkinSettingsData {
    std::vector<WeaponSkinItem> weaponSkinItems;
};

void from_json(const nlohmann::json& j, WeaponSkinItem& item);
void from_json(const nlohmann::json& j, WeaponSkinSettingsData& data);

class WeaponSkinSettings : public core::InspectorSettings<WeaponSkinSettingsData> {
  public:
    // The first item with that id, or null.
    const WeaponSkinItem* GetItemFor(const std::string& id) const;
};

}  // namespace rumpus::meta
