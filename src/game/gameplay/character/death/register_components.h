#pragma once
// The death effects' component types, by the names scenes and templates use.
namespace rumpus::gameplay::character {

void RegisterDeathComponents();

}  // namespace rumpus::gameplay::character
