// The game's composition root: every module, in the order of the module registry. A module
// that is written adds its line at its place; equal priorities keep this order.
#include "game/configs/module/configs_module_installer.h"
#include "game/core/framework/core_installer.h"
#include "game/core/framework/module_discovery.h"
#include "game/input/input_installer.h"
#include "game/saves/saves_installer.h"
#include "game/wiring/flow/game_flow_installer.h"

namespace rumpus::core {

std::vector<ModuleEntry> GameModuleCatalog() {
    return {
        ModuleEntry::Of<CoreInstaller>("CoreInstaller"),
        ModuleEntry::Of<configs::ConfigsModuleInstaller>("ConfigsModuleInstaller"),
        // AnalyticsInstaller
        // GameAnalyticsInstaller
        ModuleEntry::Of<saves::SavesInstaller>("SavesInstaller"),
        ModuleEntry::Of<wiring::GameFlowInstaller>("GameFlowInstaller"),
        // SoundModule
        // UiInstaller
        // AdvertisingInstaller
        // DebugPanelInstaller
        // WalletInstaller
        ModuleEntry::Of<input::InputInstaller>("InputInstaller"),
        // LevelBasedInstaller
        // ApplovinMaxAdsInstaller
        // YandexMetricaAnalyticsInstaller
        // AnalyticsAppsFlyerPlatformInstaller
        // DebugLogAnalyticsInstaller (debug builds)
        // AnalyticsFacebookPlatformInstaller
        // FirebaseAnalyticsInstaller
        // FakeAdInstaller
        // RumpusInstaller
    };
}

}  // namespace rumpus::core
