// The game's composition root: every module, in the order of the module registry. A module
// that is written adds its line at its place; equal priorities keep this order.
#include "game/core/module_catalog.h"

#include "game/configs/module/configs_module_installer.h"
#include "game/core/core_installer.h"
#include "game/core/flow/game_flow_installer.h"
#include "game/gameplay/character/input/input_installer.h"
#include "game/saves/saves_installer.h"

namespace rumpus::core {

std::vector<ModuleEntry> GameModuleCatalog() {
    return {
        ModuleEntry::Of<CoreInstaller>("CoreInstaller"),
        ModuleEntry::Of<configs::ConfigsModuleInstaller>("ConfigsModuleInstaller"),
        // AnalyticsInstaller
        // GameAnalyticsInstaller
        ModuleEntry::Of<saves::SavesInstaller>("SavesInstaller"),
        ModuleEntry::Of<flow::GameFlowInstaller>("GameFlowInstaller"),
        // SoundModule
        // UiInstaller
        // AdvertisingInstaller
        // DebugPanelInstaller
        // WalletInstaller
        ModuleEntry::Of<gameplay::character::InputInstaller>("InputInstaller"),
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
