/*
 * Enters two effect component types in the registry, each under a text key spelled like its class.
 */
#include "engine/fx/register_components.h"

#include "engine/core/registry.h"
#include "engine/fx/fracture_geometry.h"
#include "engine/fx/lightning_bolt.h"

namespace engine::fx {

void RegisterComponents() {
    Registry::Register<FractureGeometry>("FractureGeometry");
    Registry::Register<LightningBolt>("LightningBolt");
}

}  // namespace engine::fx
