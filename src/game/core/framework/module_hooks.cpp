/*
 * Runs the component registration hook, which every installer has, over the game's modules.
 */
#include "game/core/framework/module_hooks.h"

namespace rumpus::core {

void RegisterGameComponents() {
    ForEachGameModule<IModuleInstaller>([](IModuleInstaller& module) { module.RegisterComponents(); });
}

}  // namespace rumpus::core
