#pragma once
// Arms an enemy from the weapon settings and takes the weapon away at its death. A ranged
// weapon of a creator that drops is left on the floor beside the body (one unit above the
// enemy's own feet, so an upper storey keeps its drops); any other weapon disappears.
// Fields (JSON): "parents" ([{"weaponClass": "Ranged", "transform": path}]), "shouldDrop",
// "ammoDrop", "randomWeapon", "onlyMelee" (false), "weaponType" ("Pistol", or a list of types:
// each enemy is armed with one of them, chosen at random, so one template covers a gunman with a
// pistol, an uzi or a shotgun).
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/core/framework/view.h"
#include "game/gameplay/character/weapons/weapon.h"
#include "game/gameplay/character/weapons/weapon_type.h"

namespace rumpus::gameplay::weapons {
class WeaponSettings;
}

namespace rumpus::gameplay::world {
class ILevelViewProvider;
}

namespace rumpus::gameplay::world::enemies {

struct WeaponParent {
    weapons::WeaponClass weaponClass = weapons::WeaponClass::Melee;
    engine::Ref<engine::Transform> transform;
};

class WeaponCreator : public core::View {
  public:
    bool shouldDrop = false;
    bool ammoDrop = false;
    bool randomWeapon = false;
    bool onlyMelee = false;
    weapons::WeaponType weaponType = weapons::WeaponType::Pistol;

    void Inject(ioc::Resolver& r) override;
    // For a creator made outside a context.
    void SetSettings(std::shared_ptr<weapons::WeaponSettings> settings) { settings_ = std::move(settings); }

    // A new weapon of the enemies' group at the parent of its class; a class without a parent
    // is a template error.
    weapons::Weapon& Create();
    void Drop();
    weapons::Weapon* Created() const { return weapon_.Get(); }

    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    engine::Transform& ParentFor(weapons::WeaponClass weaponClass) const;
    engine::Transform* DropParent() const;

    std::shared_ptr<weapons::WeaponSettings> settings_;
    std::shared_ptr<ILevelViewProvider> levelView_;
    std::vector<WeaponParent> parents_;
    std::vector<weapons::WeaponType> weaponChoices_;
    engine::Ref<weapons::Weapon> weapon_;
};

}  // namespace rumpus::gameplay::world::enemies
