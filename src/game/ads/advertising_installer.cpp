/*
 * Wires the advertising module together: it registers the stored types and the config object,
 * binds the advertiser, its signals and its services as singletons, and adds the debug page. The
 * initializer then resolves the advertiser in Inject and starts it in Prepare. The ad provider is
 * not bound here, yet the advertiser asks for one when it is injected, so a provider module must
 * have bound it by then.
 */
#include "game/ads/advertising_installer.h"

#include "game/ads/ad_disabler.h"
#include "game/ads/ad_saves.h"
#include "game/ads/ad_signals.h"
#include "game/ads/ad_watch_history.h"
#include "game/ads/ads_debug_view.h"
#include "game/ads/advertiser.h"
#include "game/ads/interstitial_config.h"
#include "game/ads/time_provider.h"
#include "game/saves/save_types.h"

namespace rumpus::ads {

std::shared_ptr<core::IModuleInitializer> AdvertisingInstaller::LogicInitializer() {
    return std::make_shared<AdvertisingInitializer>();
}

void AdvertisingInstaller::RegisterStoredTypes(saves::SaveTypes& types) const {
    // These names match the component names in the StoredShape specializations and should change
    // together with them.
    types.Register<AdDisableSaveData>({"Ads"});
    types.Register<AdvertiserSaveData>({"AdvertiserSaveData"});
    types.Register<InterstitialSaveData>({"Interstitial"});
}

void AdvertisingInstaller::RegisterConfigs(configs::ConfigObjects& objects) const {
    // Advertiser::Inject resolves this object to read the level threshold, the enable switch and
    // the capping settings.
    objects.Add<ads::InterstitialConfig>();
}

void AdvertisingInstaller::ExecuteAfterBind() {
    auto& binder = *InjectionBinder;
    binder.Bind<IAdvertiser>().To<Advertiser>().AsSingleton().CrossContext();
    // The signals are singletons so that the advertiser and the listeners share one instance;
    // separate instances would leave dispatches unheard.
    binder.Bind<InterstitialAdRequested>().AsSingleton().CrossContext();
    binder.Bind<InterstitialAdStarted>().AsSingleton().CrossContext();
    binder.Bind<InterstitialAdWatched>().AsSingleton().CrossContext();
    binder.Bind<RewardedAdRequested>().AsSingleton().CrossContext();
    binder.Bind<RewardedAdStarted>().AsSingleton().CrossContext();
    binder.Bind<RewardedAdWatched>().AsSingleton().CrossContext();
    binder.Bind<BannerRequested>().AsSingleton().CrossContext();
    binder.Bind<BannerStarted>().AsSingleton().CrossContext();
    binder.Bind<BannerWatched>().AsSingleton().CrossContext();
    binder.Bind<ITimeProvider>().To<TimeProvider>().AsSingleton();
    binder.Bind<IAdDisabler>().To<AdDisabler>().AsSingleton();
    // The debug page's history reset casts to this concrete class, so binding another one here
    // would leave that button without effect.
    binder.Bind<IAdsWatchInfoProvider>().To<AdvertiserSaveDataProvider>().AsSingleton();
    binder.Bind<AdsDebugView>().AsSingleton();
}

void AdvertisingInstaller::DebugViews(ioc::Resolver& services, core::DebugPages& pages) {
    pages.Add("Ads", services.Get<AdsDebugView>());
}

void AdvertisingInitializer::Inject(ioc::Resolver& r) {
    advertiser_ = r.Get<IAdvertiser>();
    // The saveable services exist before the save is applied.
    r.Get<IAdDisabler>();
    // The returned pointers are dropped on purpose: asking for the services is what brings them
    // into being.
    r.Get<IAdsWatchInfoProvider>();
}

void AdvertisingInitializer::Prepare() { advertiser_->Initialize(); }

}  // namespace rumpus::ads
