#pragma once
// The installers of the application's own code, in the order of the module registry.
// C++ cannot scan its code for marked classes, so every module is listed here once; only
// classes carrying AutoInstalledModuleAttribute are made and installed.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/framework/module_installer.h"

namespace rumpus::core {

struct ModuleEntry {
    std::string typeName;
    bool autoInstalled;
    bool typesOnly;
    std::function<std::unique_ptr<IModuleInstaller>()> make;

    template <typename T>
    static ModuleEntry Of(std::string typeName) {
        static_assert(std::is_base_of_v<IModuleInstaller, T>, "a module entry names an installer");
        return {std::move(typeName), std::is_base_of_v<AutoInstalledModuleAttribute, T>,
                std::is_base_of_v<TypesOnlyModuleAttribute, T>,
                [] { return std::unique_ptr<IModuleInstaller>(std::make_unique<T>()); }};
    }
};

// Every module of the game, in registry order (defined with the game's composition root).
std::vector<ModuleEntry> GameModuleCatalog();

// Discovery and ordering: makes the marked installers, keeps those active in the build and
// sorts them by priority, stable for equal priorities.
std::vector<std::shared_ptr<IModuleInstaller>> DiscoverInstallers(const std::vector<ModuleEntry>& catalog,
                                                                  BuildType build);

// The same for the registration hooks: the installed modules and the types-only ones, in one order.
std::vector<std::shared_ptr<IModuleInstaller>> DiscoverTypeOwners(const std::vector<ModuleEntry>& catalog,
                                                                  BuildType build);

}  // namespace rumpus::core
