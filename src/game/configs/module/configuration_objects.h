#pragma once
// The configuration classes of the game. Each is made once when the module binds, so that it can be
// injected at once, and bound as a ready-made value of its own type.
#include "game/configs/filling/configurable_provider.h"
#include "ioc/injector.h"

namespace rumpus::configs {

void BindConfigurationObjects(ioc::Injector& injector, ConfigurableProvider& configurables);

}  // namespace rumpus::configs
