/*
 * Wires the game's signals to the commands their dispatches start. The level loop is a chain: a
 * sequence ends in, or contains, a SignalWrapper naming the signal the flow goes on to, whose own
 * sequence is bound here too, so a level that ends leads back to SwitchingToHome. Signals that
 * carry no commands are registered as shared instances. The order of the To calls is the order in
 * which the commands start.
 */
#include "game/wiring/signal_catalogue.h"

#include "game/analytics/i_fps_counter_signal.h"
#include "game/gameplay/character/cameras/camera_commands.h"
#include "game/gameplay/character/movement/enable_only_tap_input_command.h"
#include "game/gameplay/world/enemies/i_enemy_signals.h"
#include "game/gameplay/world/level/level_view_commands.h"
#include "game/gameplay/world/tutorial/i_tutorial_signals.h"
#include "game/input/disable_input_command.h"
#include "game/levels/level_commands.h"
#include "game/levels/level_signals.h"
#include "game/meta/shop/i_item_signals.h"
#include "game/saves/save_signals.h"
#include "game/wiring/flow/game_started_awaiter.h"
#include "game/wiring/flow/scene_commands.h"
#include "game/wiring/item_unlocked_command.h"

namespace rumpus::wiring {

// Call once per binder: Bind returns the existing binding for a signal already bound, so a second
// call would append every command again.
void BindLevelLoop(ioc::CommandBinder& binder) {
    using namespace levels;
    binder
        .Bind<GameSceneLoaded>()
        // to come: FadeInQuickCommand, PrepareShopCommand
        .To<SignalWrapper<SwitchingToHome>>()
        .InSequence();
    // The common way home: the scene load, a completed, failed or restarted level all lead here,
    // so a step added here runs for each of them.
    binder.Bind<SwitchingToHome>()
        .To<PrepareCurrentLevelCommand>()
        .To<gameplay::cameras::SwitchToHomeCamera>()
        // to come: WindowCreationWrapper<HomeWindow>, FadeOutCommand
        .To<gameplay::character::EnableOnlyTapInputCommand>()
        .InSequence();
    binder.Bind<PrepareLevel>()
        .To<LoadLevelCommand>()
        .To<gameplay::world::PrepareLevelViewCommand>()
        .InSequence();
    binder.Bind<LevelReadyToStart>().To<gameplay::world::StartLevelCommand>().InSequence();
    // InSequence matters here: if WaitFrameCommand retains itself, LevelStarted is held back until
    // its release. Without it both commands would start in the same dispatch.
    binder.Bind<SwitchingToGame>().To<WaitFrameCommand>().To<SignalWrapper<LevelStarted>>().InSequence();
    // Prepares the level as SwitchingToHome does, but leaves out the home camera and goes straight
    // on to SwitchingToGame.
    binder.Bind<SkippingHome>()
        .To<PrepareCurrentLevelCommand>()
        // to come: FadeOutCommand
        .To<gameplay::character::EnableOnlyTapInputCommand>()
        .To<SignalWrapper<SwitchingToGame>>()
        .InSequence();
    binder
        .Bind<LevelStarted>()
        // to come before: WindowCreationWrapper<GameWindow>
        .To<gameplay::cameras::SwitchToGameCamera>()
        .To<gameplay::world::MoveCharacterOnRailsCommand>()
        .InSequence();
    // LevelEnded starts before the completing or failing delay, not after it.
    binder.Bind<LevelCompleting>()
        .To<SignalWrapper<LevelEnded>>()
        // to come: WaitAfterLevelCompletingCommand, ShowLevelCompletedAdCommand,
        // WindowCreationWrapper<LevelCompletedWindow>
        .InSequence();
    binder
        .Bind<LevelCompleted>()
        // to come: TryToOpenVipCommand, RefreshBackpackCommand, MoveToNextLevelCommand, FadeInCommand
        .To<SignalWrapper<SwitchingToHome>>()
        .InSequence();
    binder.Bind<LevelFailing>()
        .To<SignalWrapper<LevelEnded>>()
        // to come: WaitBeforeLevelFailedCommand, WindowCreationWrapper<LevelFailedWindow>
        .InSequence();
    binder
        .Bind<LevelFailed>()
        // to come: FadeInCommand
        .To<SignalWrapper<SwitchingToHome>>()
        .InSequence();
    binder.Bind<LevelEnded>()
        .To<input::DisableInputCommand>()
        .To<gameplay::cameras::SwitchToEndCamera>()
        .InSequence();
    // LevelEnded comes before the way home, so its input and end camera commands start ahead of
    // the home camera and tap input ones. Swapped, they could undo what the home sequence has set.
    binder.Bind<LevelRestarting>()
        .To<SignalWrapper<LevelEnded>>()
        // to come: FadeInCommand
        .To<SignalWrapper<SwitchingToHome>>()
        .InSequence();
}

void BindItemSignals(ioc::CommandBinder& binder) {
    binder.Bind<meta::ItemBought>().To<SignalWrapper<saves::SaveRequested>>();
    // One command class serves the three unlock signals; each dispatch still gets its own
    // instance, with that dispatch's arguments offered by type.
    binder.Bind<meta::LegItemUnlocked>().To<ItemUnlockedCommand>();
    binder.Bind<meta::HandItemUnlocked>().To<ItemUnlockedCommand>();
    binder.Bind<meta::WeaponItemUnlocked>().To<ItemUnlockedCommand>();
}

void RegisterListenedSignals(ioc::Injector& injector, ioc::CommandBinder& binder) {
    // Binding without commands still creates the signal's singleton at once; its dispatches then
    // start nothing.
    binder.Bind<gameplay::world::EnemyKilled>().InSequence();
    binder.Bind<gameplay::world::TutorialCompleted>().InSequence();
    // Sharing is essential: with a new instance per request, a listener would be attached to a
    // different object from the one dispatched.
    injector.Bind<meta::ItemUnlocked>().AsSingleton();
    injector.Bind<meta::VipItemUnlocked>().AsSingleton();
    injector.Bind<meta::ShopOpened>().AsSingleton();
    injector.Bind<meta::ShopClosed>().AsSingleton();
    injector.Bind<analytics::FPSCounterSignal>().AsSingleton();
}

}  // namespace rumpus::wiring
