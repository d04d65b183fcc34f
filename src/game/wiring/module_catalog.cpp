// The game's composition root: every module, in the order of the module registry. A new module
// adds its line at its place; equal priorities keep this order. The types-only subsystems stand
// before the game module, where it used to register their types.
#include "game/ads/advertising_installer.h"
#include "game/ads/fake/fake_ad_installer.h"
#include "game/ads/mediation/applovin_max_ads_installer.h"
#include "game/analytics/analytics_installer.h"
#include "game/analytics/platforms/platform_installers.h"
#include "game/configs/module/configs_module_installer.h"
#include "game/core/core_installer.h"
#include "game/core/framework/module_discovery.h"
#include "game/gameplay/character/cameras/cameras_installer.h"
#include "game/gameplay/character/death/death_installer.h"
#include "game/gameplay/character/hands/hands_installer.h"
#include "game/gameplay/character/hits/hits_installer.h"
#include "game/gameplay/character/legs/legs_installer.h"
#include "game/gameplay/character/movement/movement_installer.h"
#include "game/gameplay/character/slicer/slicer_installer.h"
#include "game/gameplay/character/weapons/weapons_installer.h"
#include "game/gameplay/world/enemies/enemies_installer.h"
#include "game/gameplay/world/level/level_installer.h"
#include "game/gameplay/world/props/props_installer.h"
#include "game/input/input_installer.h"
#include "game/levels/level_based_installer.h"
#include "game/meta/rewards/rewards_installer.h"
#include "game/meta/shop/shop_installer.h"
#include "game/meta/vip/vip_installer.h"
#include "game/meta/wallet/wallet_installer.h"
#include "game/saves/saves_installer.h"
#include "game/sound/sound_module.h"
#include "game/ui/ui_installer.h"
#include "game/wiring/autoplay/autoplay_installer.h"
#include "game/wiring/flow/game_flow_installer.h"
#include "game/wiring/rumpus_installer.h"

namespace rumpus::core {

// Modules are listed by hand instead of registering themselves: an installer without a line here
// is not in the catalog, even when its code is linked in. The function belongs to rumpus::core
// although it lives with the wiring, so a caller in core gets the modules without including their
// headers. Each entry pairs an installer type with a name, which here repeats the class name
// without its namespace. The string is typed separately, so the compiler does not notice when the
// two drift apart after a rename. Each call builds a fresh vector, and changing a returned list
// does not affect the next one.
std::vector<ModuleEntry> GameModuleCatalog() {
    // Position matters between modules of equal priority: VipInstaller, for example, stays ahead
    // of ShopInstaller unless their priorities differ. The general advertising and analytics
    // installers stand before those of their platforms, and RumpusInstaller follows the gameplay
    // and meta modules whose services it binds. No entry depends on a build flag or launch option,
    // so FakeAdInstaller and ApplovinMaxAdsInstaller are both listed in each build; a choice
    // between them is not made here. The braces build an initializer list whose elements are
    // copied into the vector, so ModuleEntry has to stay copyable.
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
        ModuleEntry::Of<meta::VipInstaller>("VipInstaller"),
        ModuleEntry::Of<meta::ShopInstaller>("ShopInstaller"),
        ModuleEntry::Of<meta::RewardsInstaller>("RewardsInstaller"),
        ModuleEntry::Of<gameplay::character::HitsInstaller>("HitsInstaller"),
        ModuleEntry::Of<gameplay::cameras::CamerasInstaller>("CamerasInstaller"),
        ModuleEntry::Of<gameplay::character::DeathInstaller>("DeathInstaller"),
        ModuleEntry::Of<gameplay::weapons::WeaponsInstaller>("WeaponsInstaller"),
        ModuleEntry::Of<gameplay::hands::HandsInstaller>("HandsInstaller"),
        ModuleEntry::Of<gameplay::character::SlicerInstaller>("SlicerInstaller"),
        ModuleEntry::Of<gameplay::character::MovementInstaller>("MovementInstaller"),
        ModuleEntry::Of<gameplay::character::LegsInstaller>("LegsInstaller"),
        ModuleEntry::Of<gameplay::world::LevelInstaller>("LevelInstaller"),
        ModuleEntry::Of<gameplay::world::enemies::EnemiesInstaller>("EnemiesInstaller"),
        ModuleEntry::Of<gameplay::world::props::PropsInstaller>("PropsInstaller"),
        ModuleEntry::Of<wiring::RumpusInstaller>("RumpusInstaller"),
        ModuleEntry::Of<wiring::AutoplayInstaller>("AutoplayInstaller"),
    };
}

}  // namespace rumpus::core
