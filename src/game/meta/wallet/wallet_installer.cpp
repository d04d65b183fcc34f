#include "game/meta/wallet/wallet_installer.h"

#include "game/meta/wallet/wallet_config.h"
#include "game/meta/wallet/wallet_save.h"
#include "game/saves/save_types.h"

namespace rumpus::meta {

void WalletInstaller::RegisterStoredTypes(saves::SaveTypes& types) const {
    types.Register<WalletSave>({"Wallet"});
}

void WalletInstaller::RegisterConfigs(configs::ConfigObjects& objects) const {
    objects.Add<meta::WalletConfig>();
}

}  // namespace rumpus::meta
