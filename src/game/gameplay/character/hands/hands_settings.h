#pragma once
// Which template makes the hands of each kind of gun, and which pickable shows each weapon an
// enemy drops. Authored assets at "Settings/HandsSettingsData"
// ({"variations": [{"type": "Pistol", "hands": "Hands/Pistol"}]}) and
// "Settings/PickableSettingsData" ({"ammoPickable": "...", "variations": [{"type": "Pistol",
// "pickable": "..."}]}).
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/framework/inspector_settings.h"
#include "game/gameplay/character/hands/i_character_hands.h"
#include "game/gameplay/character/weapons/weapon_type.h"

namespace rumpus::gameplay::hands {

class CharacterHands;

class HandsSettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct HandsVariation {
    HandsType type = HandsType::Pistol;
    std::string hands;
};
struct HandsSettingsData {
    std::vector<HandsVariation> variations;
};
void from_json(const nlohmann::json& j, HandsVariation& v);
void from_json(const nlohmann::json& j, HandsSettingsData& data);

struct PickableVariation {
    weapons::WeaponType type = weapons::WeaponType::Pistol;
    std::string pickable;
};
struct PickableSettingsData {
    std::string ammoPickable;
    std::vector<PickableVariation> variations;
};
void from_json(const nlohmann::json& j, PickableVariation& v);
void from_json(const nlohmann::json& j, PickableSettingsData& data);

class HandsSettings : public core::InspectorSettings<HandsSettingsData> {
  public:
    // New hands from the first variation of that type; HandsSettingsError when there is none.
    CharacterHands& GetHands(HandsType type, engine::Transform* parent = nullptr) const;
};

class PickableSettings : public core::InspectorSettings<PickableSettingsData> {
  public:
    engine::GameObject& GetPickable(weapons::WeaponType type, engine::Transform* parent = nullptr) const;
    engine::GameObject& GetAmmoPickable(engine::Transform* parent = nullptr) const;
};

}  // namespace rumpus::gameplay::hands
