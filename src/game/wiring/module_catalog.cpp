// The game's composition root: every module, in the order of the module registry. A new module
// adds its line at its place; equal priorities keep this order.
#include "game/ads/advertising_installer.h"
#include "game/ads/fake/fake_ad_installer.h"
#include "game/ads/mediation/applovin_max_ads_installer.h"
#include "game/analytics/analytics_installer.h"
#include "game/analytics/platforms/platform_installers.h"
#include "game/configs/module/configs_module_installer.h"
#include "game/core/core_installer.h"
#include "game/core/framework/module_discovery.h"
#include "game/input/input_installer.h"
#include "game/levels/level_based_installer.h"
#include "game/meta/wallet/wallet_installer.h"
#include "game/saves/saves_installer.h"
#include "game/sound/sound_module.h"
#include "game/ui/ui_installer.h"
#include "game/wiring/autoplay/autoplay_installer.h"
#include "game/wiring/flow/game_flow_installer.h"
#include "game/wiring/rumpus_installer.h"

namespace rumpus::core {

std::vector<ModuleEntry> GameModuleCatalog() {
    return {
        ModuleEntry::Of<CoreInstaller>("CoreInstaller"),
        ModuleEntry::Of<configs::ConfigsModuleInstaller>("ConfigsModuleInstaller"),
        ModuleEntry::Of<analytics::AnalyticsInstaller>("AnalyticsInstaller"),
        ModuleEntry::Of<saves::SavesInstaller>("SavesInstaller"),
        ModuleEntry::Of<wiring::GameFlowInstaller>("GameFlowInstaller"),
        ModuleEntry::Of<sound::SoundModule>("SoundModule"),
        ModuleEntry::Of<ui::UiInstaller>("UiInstaller"),
        ModuleEntry::Of<ads::AdvertisingInstaller>("AdvertisingInstaller"),
        ModuleEntry::Of<meta::WalletInstaller>("WalletInstaller"),
        ModuleEntry::Of<input::InputInstaller>("InputInstaller"),
        ModuleEntry::Of<levels::LevelBasedInstaller>("LevelBasedInstaller"),
        ModuleEntry::Of<ads::ApplovinMaxAdsInstaller>("ApplovinMaxAdsInstaller"),
        ModuleEntry::Of<analytics::YandexMetricaAnalyticsInstaller>("YandexMetricaAnalyticsInstaller"),
        ModuleEntry::Of<analytics::AnalyticsAppsFlyerPlatformInstaller>(
            "AnalyticsAppsFlyerPlatformInstaller"),
        ModuleEntry::Of<analytics::DebugLogAnalyticsInstaller>("DebugLogAnalyticsInstaller"),
        ModuleEntry::Of<analytics::AnalyticsFacebookPlatformInstaller>("AnalyticsFacebookPlatformInstaller"),
        ModuleEntry::Of<analytics::FirebaseAnalyticsInstaller>("FirebaseAnalyticsInstaller"),
        ModuleEntry::Of<ads::FakeAdInstaller>("FakeAdInstaller"),
        ModuleEntry::Of<wiring::RumpusInstaller>("RumpusInstaller"),
        ModuleEntry::Of<wiring::AutoplayInstaller>("AutoplayInstaller"),
    };
}

}  // namespace rumpus::core
