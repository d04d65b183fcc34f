#include "game/core/framework/module_discovery.h"

#include <algorithm>

namespace rumpus::core {

std::vector<std::shared_ptr<IModuleInstaller>> DiscoverInstallers(const std::vector<ModuleEntry>& catalog,
                                                                  BuildType build) {
    std::vector<std::shared_ptr<IModuleInstaller>> installers;
    for (auto& entry : catalog) {
        if (!entry.autoInstalled) continue;
        std::shared_ptr<IModuleInstaller> installer = entry.make();
        if (Includes(installer->SupportedBuildType(), build)) installers.push_back(std::move(installer));
    }
    std::stable_sort(installers.begin(), installers.end(), [](const auto& a, const auto& b) {
        return static_cast<int32_t>(a->GetPriority()) < static_cast<int32_t>(b->GetPriority());
    });
    return installers;
}

}  // namespace rumpus::core
