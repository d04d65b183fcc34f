#pragma once

namespace rumpus::gameplay::world::enemies {

// The enemy's component types for scene and template data.
void RegisterEnemyComponents();

}  // namespace rumpus::gameplay::world::enemies
