/*
 * Tells the injector which class stands behind each service of the game module.
 * RumpusInstaller::ExecuteAfterBind calls it after binding the launch overrides and before binding
 * the level loop's commands. Most lines pair an interface with its implementation, so users depend
 * on the interface alone and an implementation is swapped here. RumpusInitializer later resolves
 * several of these services at module start.
 */
#include "game/wiring/game_services.h"

#include "game/gameplay/character/hands/fire_control.h"
#include "game/gameplay/character/hands/hands_settings.h"
#include "game/gameplay/character/hits/processor_settings.h"
#include "game/gameplay/character/weapons/weapon_settings.h"
#include "game/gameplay/world/level/level_camera_subject.h"
#include "game/gameplay/world/level/level_debug_kill.h"
#include "game/gameplay/world/level/level_view_provider.h"
#include "game/gameplay/world/level/scope_step_focus.h"
#include "game/input/joystick.h"
#include "game/meta/shop/leg_item_provider.h"
#include "game/meta/shop/weapon_item_provider.h"
#include "game/meta/statistics/player_statistic.h"
#include "game/wiring/end_camera.h"
#include "game/wiring/level_leg_targets.h"

namespace rumpus::wiring {

// Written so far: the rest of the game module's services join this list at their places (level
// view provider and kill counter around the statistics; the weapon, hand and pickable settings after
// the joystick; the reward, shop, item and VIP services around the death-effect settings).
void BindGameServices(ioc::Injector& binder) {
    // Users ask for the interface, not for LevelViewProvider. As a singleton it gives them one
    // shared view of the placed level; LevelLegTargets below reads its level through it.
    binder.Bind<gameplay::world::ILevelViewProvider>().To<gameplay::world::LevelViewProvider>().AsSingleton();
    binder.Bind<gameplay::world::props::IStepFocus>().To<gameplay::world::ScopeStepFocus>().AsSingleton();
    // RumpusInitializer hands this instance to the debug key K, so the key acts on the same object
    // that other users of IDebugKill get.
    binder.Bind<gameplay::world::IDebugKill>().To<gameplay::world::LevelDebugKill>().AsSingleton();
    binder.Bind<gameplay::cameras::ICameraSubject>().To<gameplay::world::LevelCameraSubject>().AsSingleton();
    binder.Bind<meta::IPlayerStatistic>().To<meta::PlayerStatistic>().AsSingleton();
    binder.Bind<gameplay::world::props::IEndCamera>().To<GameEndCamera>().AsSingleton();
    // Joystick has no interface here: ToSelf makes the class both the key and the implementation.
    binder.Bind<input::Joystick>().ToSelf().AsSingleton();
    binder.Bind<gameplay::weapons::WeaponSettings>().ToSelf().AsSingleton();
    binder.Bind<gameplay::hands::HandsSettings>().ToSelf().AsSingleton();
    binder.Bind<gameplay::hands::PickableSettings>().ToSelf().AsSingleton();
    // Resolved by RumpusInitializer at start, so its keys do not wait for the first user of the
    // service.
    binder.Bind<gameplay::hands::IFireControl>().To<gameplay::hands::FireControl>().AsSingleton();
    binder.Bind<meta::LegSettings>().AsSingleton();
    binder.Bind<meta::ILegItemProvider>().To<meta::LegItemProvider>().AsSingleton();
    binder.Bind<meta::HandSkinSettings>().AsSingleton();
    binder.Bind<meta::IHandItemProvider>().To<meta::HandItemProvider>().AsSingleton();
    binder.Bind<meta::WeaponSkinSettings>().AsSingleton();
    binder.Bind<meta::IWeaponItemProvider>().To<meta::WeaponItemProvider>().AsSingleton();
    // Keeps the legs code free of the level code: legs know ILegTargets, and this class turns a
    // query into one on the level's rooms.
    binder.Bind<gameplay::character::ILegTargets>().To<LevelLegTargets>().AsSingleton();
    binder.Bind<gameplay::character::ProcessorSettings>().ToSelf().AsSingleton();
}

}  // namespace rumpus::wiring
