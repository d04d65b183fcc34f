#pragma once
// The weapon templates enemies are armed from, an authored asset at
// "Settings/WeaponSettingsData": {"weapons": ["Weapons/Pistol", ...]}. Each template's type and
// class are read from the weapon component of its root object.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "game/core/framework/inspector_settings.h"
#include "game/gameplay/character/weapons/weapon.h"

namespace rumpus::gameplay::weapons {

class WeaponSettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct WeaponTemplate {
    std::string path;
    WeaponType type = WeaponType::Pistol;
    WeaponClass weaponClass = WeaponClass::Melee;
};

struct WeaponSettingsData {
    std::vector<std::string> weapons;
};
void from_json(const nlohmann::json& j, WeaponSettingsData& data);

// The type and class of the weapon component on a template's root object.
WeaponTemplate ReadWeaponTemplate(const std::string& path, const nlohmann::json& document);

class WeaponSettings : public core::InspectorSettings<WeaponSettingsData> {
  public:
    const std::vector<WeaponTemplate>& Templates() const { return templates_; }
    // A new instance of the first template of that type.
    Weapon& GetWeapon(WeaponType type, engine::Transform* parent = nullptr) const;
    // The same among the templates of the given classes only: one type may be carried in the hand
    // and also be a special weapon (the swung hammer, the brute's area hammer).
    Weapon& GetWeapon(WeaponType type, const std::vector<WeaponClass>& classes) const;
    // A new instance of a template chosen with equal chances among the melee ones (onlyMelee) or
    // all of them; special weapons are never chosen.
    Weapon& CreateRandomWeapon(bool onlyMelee, engine::Transform* parent = nullptr) const;

  protected:
    void OnLoaded() override;

  private:
    Weapon& Make(const WeaponTemplate& t, engine::Transform* parent) const;
    std::vector<WeaponTemplate> templates_;
};

}  // namespace rumpus::gameplay::weapons
