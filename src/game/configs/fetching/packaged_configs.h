#pragma once
#include "game/configs/filling/configurable.h"

namespace rumpus::configs {

// Fills a configuration object from the packaged configuration texts of the current resource root,
// as the game does without the remote service (for tools and content checks).
void FillFromPackagedConfigs(IConfigurable& object);

}  // namespace rumpus::configs
