/*
 * Makes one shared object of each listed configuration class, adds it to the list of configurables
 * and binds that same instance in the injector, so whoever injects the class sees the values
 * filled in later.
 */
#include "game/configs/module/configuration_objects.h"

#include "game/configs/model/interstitial_config.h"
#include "game/configs/model/level_based_configs.h"
#include "game/configs/model/rewards_config.h"
#include "game/configs/model/rumpus_config.h"
#include "game/configs/model/vip_rewards_config.h"
#include "game/configs/model/wallet_config.h"

namespace rumpus::configs {

namespace {

template <class T>
void BindOne(ioc::Injector& injector, ConfigurableProvider& configurables) {
    auto object = std::make_shared<T>();
    // Add decides: when it returns false, the new object is not bound, and this call leaves the
    // injector untouched.
    if (configurables.Add(object)) injector.Bind<T>().ToValue(object);
}

}  // namespace

void BindConfigurationObjects(ioc::Injector& injector, ConfigurableProvider& configurables) {
    BindOne<LevelBasedConfigs>(injector, configurables);
    BindOne<VipRewardsConfig>(injector, configurables);
    BindOne<RewardsConfig>(injector, configurables);
    BindOne<RumpusConfig>(injector, configurables);
    BindOne<InterstitialConfig>(injector, configurables);
    BindOne<WalletConfig>(injector, configurables);
}

}  // namespace rumpus::configs
