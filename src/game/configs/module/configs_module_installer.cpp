/*
 * Chooses a main and a backup source among the configuration providers, builds a fetcher on each
 * and binds them together with the filler and the list of configuration objects. ExecuteAfterBind
 * does this in one pass: the fetchers come first, because the filler and the debug view are built
 * on them, and the game modules then add their configuration objects to the shared list. No fetch
 * is started here; the bound fetchers are left for the start sequence.
 */
#include "game/configs/module/configs_module_installer.h"

#include "engine/core/registry.h"
#include "engine/log/log.h"
#include "game/configs/fetching/config_fetcher.h"
#include "game/configs/fetching/resources_configs.h"
#include "game/configs/filling/config_type_filler.h"
#include "game/configs/filling/configurable_provider.h"
#include "game/configs/i_configs_owner.h"
#include "game/configs/localization/localized_views.h"
#include "game/configs/module/configs_debug_view.h"
#include "game/configs/remote/firebase_remote_configs.h"
#include "game/core/framework/module_hooks.h"

namespace rumpus::configs {

// Thrown by ExecuteAfterBind for an empty provider list, before anything is bound.
class NoConfigServiceProvidersError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

ConfigServiceProviders DefaultConfigServiceProviders() {
    return {std::make_shared<ResourcesConfigs>(), std::make_shared<FirebaseConfigsServiceProvider>()};
}

void ConfigsModuleInstaller::RegisterComponents() {
    engine::Registry::Register<LocalizedText>("LocalizedText");
    engine::Registry::Register<LoadingTipView>("LoadingTipView");
    engine::Registry::Register<LocalizedFontsView>("LocalizedFontsView");
    engine::Registry::Register<LocalizationHint>("LocalizationHint");
}

ConfigsModuleInstaller::ConfigsModuleInstaller() : ConfigsModuleInstaller(DefaultConfigServiceProviders) {}

// The function is only stored here and first called in ExecuteAfterBind, so making an installer
// creates no providers.
ConfigsModuleInstaller::ConfigsModuleInstaller(std::function<ConfigServiceProviders()> providers,
                                               FetchTiming timing)
    : providers_(std::move(providers)), timing_(std::move(timing)) {}

void ConfigsModuleInstaller::ExecuteAfterBind(ioc::Injector& injectionBinder, ioc::CommandBinder&) {
    const ConfigServiceProviders providers = providers_();
    if (providers.empty()) {
        throw NoConfigServiceProvidersError(
            "No service providers for Lodestar.Configs. There should be at lease Resource service provider.");
    }
    // The first of equals wins on both ends.
    std::shared_ptr<IConfigServiceProvider> backup = providers.front();
    std::shared_ptr<IConfigServiceProvider> main = providers.front();
    for (const auto& provider : providers) {
        // Both comparisons are strict, so a later provider must beat the current choice to replace
        // it. With priorities 5, 10, 10 the first becomes the backup and the second the main one.
        // A single provider takes both parts.
        if (provider->Priority() < backup->Priority()) backup = provider;
        if (provider->Priority() > main->Priority()) main = provider;
    }
    engine::Log::Info("RC: Using " + main->Name() + " as main configs provider, " + backup->Name() +
                      " as backup.");

    auto local = std::make_shared<ConfigFetcher>(backup->CreateWrapper(), backup->Name(), timing_);
    // CreateWrapper is called once per fetcher, so the two have separate wrappers even when one
    // provider serves as both. For the Firebase provider this call is also the moment its settings
    // and the environment variable are read.
    auto remote = std::make_shared<ConfigFetcher>(main->CreateWrapper(), main->Name(), timing_);
    auto filler = std::make_shared<ConfigTypeFiller>(BackedUpConfigApplier(remote, local));
    auto configurables = std::make_shared<ConfigurableProvider>();

    injectionBinder.Bind<IConfigProvider>().ToValue(local);
    // Both fetchers are bound under the same interface, so the name is what tells them apart when
    // injecting.
    injectionBinder.Bind<IConfigFetcher>().ToValue(remote).ToName(kRemoteFetcher);
    injectionBinder.Bind<IConfigFetcher>().ToValue(local).ToName(kLocalFetcher);
    injectionBinder.Bind<ConfigTypeFiller>().ToValue(filler);
    injectionBinder.Bind<IConfigurableProvider>().ToValue(configurables);
    // The owners register through this object into the same list that was bound above and that the
    // debug view receives below.
    ConfigObjects objects(injectionBinder, *configurables);
    core::ForEachGameModule<IConfigsOwner>(
        [&](const IConfigsOwner& owner) { owner.RegisterConfigs(objects); });
    injectionBinder.Bind<ConfigsDebugView>().ToValue(
        std::make_shared<ConfigsDebugView>(remote, configurables));
}

// Relies on the binding made at the end of ExecuteAfterBind, so it has to run after it.
void ConfigsModuleInstaller::DebugViews(ioc::Resolver& services, core::DebugPages& pages) {
    pages.Add("Configs", services.Get<ConfigsDebugView>());
}

}  // namespace rumpus::configs
