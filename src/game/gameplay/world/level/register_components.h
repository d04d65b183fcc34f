#pragma once

namespace rumpus::gameplay::world {

// The level view, its rooms and the points of interest.
void RegisterLevelComponents();

}  // namespace rumpus::gameplay::world
