#pragma once
// The weapons' component types, by the names scenes and templates use.
namespace rumpus::gameplay::weapons {

void RegisterWeaponComponents();

}  // namespace rumpus::gameplay::weapons
