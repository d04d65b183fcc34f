#pragma once

namespace rumpus::gameplay::world::props {

// The level props' component types for scene and template data.
void RegisterPropComponents();

}  // namespace rumpus::gameplay::world::props
