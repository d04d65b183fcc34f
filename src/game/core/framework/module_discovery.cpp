/*
 * Builds the ordered installer list for one build from a catalog. Both public functions share one
 * pass and differ only in whether types-only entries that are not auto-installed get in. An
 * installer is made before its build is checked, so its constructor runs even when it is then
 * dropped.
 */
#include "game/core/framework/module_discovery.h"

#include <algorithm>

namespace rumpus::core {

namespace {

std::vector<std::shared_ptr<IModuleInstaller>> Discover(const std::vector<ModuleEntry>& catalog,
                                                        BuildType build, bool withTypesOnly) {
    std::vector<std::shared_ptr<IModuleInstaller>> installers;
    for (auto& entry : catalog) {
        if (!entry.autoInstalled && !(withTypesOnly && entry.typesOnly)) continue;
        std::shared_ptr<IModuleInstaller> installer = entry.make();
        // The flags must overlap: in a release build (2), Any (3) gives 3 & 2 = 2 and stays, while
        // Debug (1) gives 0 and is destroyed here.
        if (Includes(installer->SupportedBuildType(), build)) installers.push_back(std::move(installer));
    }
    std::stable_sort(installers.begin(), installers.end(), [](const auto& a, const auto& b) {
        return static_cast<int32_t>(a->GetPriority()) < static_cast<int32_t>(b->GetPriority());
    });
    return installers;
}

}  // namespace

std::vector<std::shared_ptr<IModuleInstaller>> DiscoverInstallers(const std::vector<ModuleEntry>& catalog,
                                                                  BuildType build) {
    return Discover(catalog, build, false);
}

std::vector<std::shared_ptr<IModuleInstaller>> DiscoverTypeOwners(const std::vector<ModuleEntry>& catalog,
                                                                  BuildType build) {
    return Discover(catalog, build, true);
}

}  // namespace rumpus::core
