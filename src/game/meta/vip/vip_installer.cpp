/*
 * Adds the VIP save type, stored under "Vips", and the VIP rewards config to the registries that
 * the caller passes in.
 */
#include "game/meta/vip/vip_installer.h"

#include "game/meta/vip/vip_rewards_config.h"
#include "game/meta/vip/vip_save.h"
#include "game/saves/save_types.h"

namespace rumpus::meta {

void VipInstaller::RegisterStoredTypes(saves::SaveTypes& types) const { types.Register<VipSave>({"Vips"}); }

void VipInstaller::RegisterConfigs(configs::ConfigObjects& objects) const { objects.Add<VipRewardsConfig>(); }

}  // namespace rumpus::meta
