/*
 * Fills one object from the packaged texts, through a fetcher made for this call.
 */
#include "game/configs/fetching/packaged_configs.h"

#include "game/configs/fetching/config_fetcher.h"
#include "game/configs/fetching/resources_configs.h"
#include "game/configs/filling/config_type_filler.h"

namespace rumpus::configs {

void FillFromPackagedConfigs(IConfigurable& object) {
    auto local =
        std::make_shared<ConfigFetcher>(std::make_shared<ResourcesConfigWrapper>(), "Resources Configs");
    local->StartFetching();
    // One source serves as both primary and fallback, so a failing key is tried twice.
    ConfigTypeFiller(BackedUpConfigApplier(local, local)).Fill(object);
}

}  // namespace rumpus::configs
