/*
 * Resolves the module's start services and holds them in members, most of them just to have them
 * exist early. Inject must run before Prepare, which uses money_ without a check.
 */
#include "game/wiring/rumpus_initializer.h"

#include "game/gameplay/character/hands/i_fire_control.h"
#include "game/gameplay/world/level/i_debug_kill.h"
#include "game/input/i_debug_hot_keys.h"
#include "game/meta/shop/i_leg_item_provider.h"
#include "game/meta/shop/i_weapon_item_provider.h"
#include "game/meta/statistics/i_player_statistic.h"
#include "game/meta/wallet/money.h"
#include "ioc/resolver.h"

namespace rumpus::wiring {

void RumpusInitializer::Inject(ioc::Resolver& r) {
    statistic_ = r.Get<meta::IPlayerStatistic>();
    money_ = r.Get<meta::MoneyFactory>();
    legItems_ = r.Get<meta::ILegItemProvider>();
    // The hot keys are optional: where they are not bound, hotKeys_ stays null and Prepare skips
    // the debug key.
    if (r.IsBound<input::IDebugHotKeys>()) hotKeys_ = r.Get<input::IDebugHotKeys>();
    kill_ = r.Get<gameplay::world::IDebugKill>();
    handItems_ = r.Get<meta::IHandItemProvider>();
    weaponItems_ = r.Get<meta::IWeaponItemProvider>();
    fireControl_ = r.Get<gameplay::hands::IFireControl>();
}

void RumpusInitializer::Prepare() {
    money_->Register<meta::Bucks>();
    // The lambda captures a copy of the shared pointer, not this, so the key still works if the
    // initializer is gone.
    if (hotKeys_) hotKeys_->Register("K", "kill the rails' target", [kill = kill_] { kill->KillTarget(); });
}

}  // namespace rumpus::wiring
