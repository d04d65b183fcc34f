#pragma once
// The thrown projectiles' component types, by the names scenes and templates use.
namespace rumpus::gameplay::hands {

void RegisterHandsComponents();

}  // namespace rumpus::gameplay::hands
