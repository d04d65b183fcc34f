/*
 * Connects the wallet module to the rest of the game. It registers the view components, the stored
 * type and the config, binds the services as singletons, and offers the debug page. The
 * initializer it supplies has the wallet as its one dependency.
 */
#include "game/meta/wallet/wallet_installer.h"

#include "engine/core/registry.h"
#include "engine/log/log.h"
#include "game/meta/wallet/backpack.h"
#include "game/meta/wallet/currency_indicator.h"
#include "game/meta/wallet/wallet.h"
#include "game/meta/wallet/wallet_config.h"
#include "game/meta/wallet/wallet_debug_view.h"
#include "game/meta/wallet/wallet_icons.h"
#include "game/meta/wallet/wallet_save.h"
#include "game/saves/save_types.h"
#include "game/ui/icons.h"

namespace rumpus::meta {

std::shared_ptr<core::IModuleInitializer> WalletInstaller::LogicInitializer() {
    return std::make_shared<WalletInitializer>();
}

void WalletInstaller::RegisterComponents() {
    engine::Registry::Register<CurrencyIndicator>("CurrencyIndicator");
    engine::Registry::Register<PriceIndicator>("PriceIndicator");
}

void WalletInstaller::RegisterStoredTypes(saves::SaveTypes& types) const {
    // The text is the name the wallet is stored under, so changing it would cut the link to
    // existing saves.
    types.Register<WalletSave>({"Wallet"});
}

void WalletInstaller::RegisterConfigs(configs::ConfigObjects& objects) const {
    objects.Add<meta::WalletConfig>();
}

void WalletInstaller::ExecuteAfterBind() {
    auto& binder = *InjectionBinder;
    binder.Bind<IWallet>().To<Wallet>().AsSingleton();
    binder.Bind<IBackpack>().To<Backpack>().AsSingleton();
    binder.Bind<TransactionCompleted>().AsSingleton();
    binder.Bind<IAccountFactory>().To<StrangeAccountFactory>().AsSingleton();
    // One factory object goes both to the binder and to MoneyExt. With two, a currency registered
    // through one would be unknown to the other.
    auto factory = std::make_shared<MoneyFactory>();
    binder.Bind<MoneyFactory>().ToValue(factory);
    MoneyExt::SetFactory(factory);
    binder.Bind<WalletDebugView>().AsSingleton();
    // Only IconSetError is absorbed; another exception still leaves this method.
    try {
        ui::Icons::Register<WalletIcons>();
    } catch (const ui::IconSetError& e) {
        // The balance works without its icon.
        engine::Log::Warning("{}: the currency counters show no icon", e.what());
    }
}

void WalletInstaller::DebugViews(ioc::Resolver& services, core::DebugPages& pages) {
    pages.Add("Wallet", services.Get<WalletDebugView>());
}

// Asking for the wallet is all the work this initializer does; Prepare stays empty.
void WalletInitializer::Inject(ioc::Resolver& r) { wallet_ = r.Get<IWallet>(); }

}  // namespace rumpus::meta
