/*
 * Registers the rewards' save data under the stored name "Rewards" and adds RewardsConfig to the
 * config objects; both methods leave the installer unchanged.
 */
#include "game/meta/rewards/rewards_installer.h"

#include "game/meta/rewards/rewards_config.h"
#include "game/meta/rewards/rewards_save.h"
#include "game/saves/save_types.h"

namespace rumpus::meta {

void RewardsInstaller::RegisterStoredTypes(saves::SaveTypes& types) const {
    types.Register<RewardsSaveData>({"Rewards"});
}

void RewardsInstaller::RegisterConfigs(configs::ConfigObjects& objects) const {
    objects.Add<RewardsConfig>();
}

}  // namespace rumpus::meta
