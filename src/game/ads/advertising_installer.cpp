#include "game/ads/advertising_installer.h"

#include "game/ads/ad_saves.h"
#include "game/ads/interstitial_config.h"
#include "game/saves/save_types.h"

namespace rumpus::ads {

void AdvertisingInstaller::RegisterStoredTypes(saves::SaveTypes& types) const {
    types.Register<AdDisableSaveData>({"Ads"});
    types.Register<AdvertiserSaveData>({"AdvertiserSaveData"});
    types.Register<InterstitialSaveData>({"Interstitial"});
}

void AdvertisingInstaller::RegisterConfigs(configs::ConfigObjects& objects) const {
    objects.Add<ads::InterstitialConfig>();
}

}  // namespace rumpus::ads
