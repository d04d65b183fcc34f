/*
 * Loads the ad SDK settings and, when they name a back end, binds them together with the mediation
 * SDK and the ad provider. If loading throws AdSdkSettingsError or no back end is set, it returns
 * before the first Bind, so no part is bound without the others.
 */
#include "game/ads/mediation/applovin_max_ads_installer.h"

#include "engine/log/log.h"
#include "game/ads/mediation/ad_sdk_settings.h"
#include "game/ads/mediation/applovin_max_ad_provider.h"
#include "game/ads/mediation/simulated_ad_sdk.h"

namespace rumpus::ads {

void ApplovinMaxAdsInstaller::ExecuteAfterBind() {
    AdSdkSettings settings;
    try {
        settings = AdSdkSettings::Load();
    } catch (const AdSdkSettingsError& e) {
        engine::Log::Error("The ad SDK is not used: {}", e.what());
        return;
    }
    if (!settings.HasBackend()) return;
    engine::Log::Info("Ads come from the \"{}\" mediation back end", settings.backend);
    auto& binder = *InjectionBinder;
    // SimulatedAdSdk looks this binding up when it is injected, to replace its default settings
    // and seed.
    binder.Bind<AdSdkSettings>().ToValue(std::make_shared<AdSdkSettings>(settings));
    binder.Bind<IAdMediationSdk>().To<SimulatedAdSdk>().AsSingleton();
    // One adapter: a second one would take the SDK's callbacks from the first.
    binder.Bind<IAdProvider>().To<ApplovinMaxAdProvider>().AsSingleton();
}

}  // namespace rumpus::ads
