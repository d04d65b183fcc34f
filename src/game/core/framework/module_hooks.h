#pragma once
// The hooks through which each module registers the types it owns: its scene components, stored
// save shapes and configuration classes. They run over the game's catalog, whatever catalog a
// test starts the application with, because the types are the game's: its scene data and its
// stored format know them all. The machinery that reads a hook declares its interface (saves,
// configs), so the framework knows none of them.
#include "game/core/framework/module_discovery.h"

namespace rumpus::core {

// Calls fn on every module of the game's catalog that is active in this build (the types-only ones
// too) and offers Hook, in module order.
template <class Hook, class Fn>
void ForEachGameModule(Fn&& fn) {
    for (auto& installer : DiscoverTypeOwners(GameModuleCatalog(), CurrentBuildType())) {
        if (auto* hook = dynamic_cast<Hook*>(installer.get())) fn(*hook);
    }
}

// Registers the component types of every active game module: scene and template data may name them.
void RegisterGameComponents();

}  // namespace rumpus::core
