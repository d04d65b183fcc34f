#pragma once
// The hands' component types (arms, skins, pickables, thrown projectiles), by the names scenes and
// templates use.
namespace rumpus::gameplay::hands {

void RegisterHandsComponents();

}  // namespace rumpus::gameplay::hands
