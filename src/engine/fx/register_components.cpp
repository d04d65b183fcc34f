#include "engine/fx/register_components.h"

#include "engine/core/registry.h"
#include "engine/fx/fracture_geometry.h"

namespace engine::fx {

void RegisterComponents() { Registry::Register<FractureGeometry>("FractureGeometry"); }

}  // namespace engine::fx
