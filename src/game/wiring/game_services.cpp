#include "game/wiring/game_services.h"

#include "game/gameplay/character/hits/processor_settings.h"
#include "game/input/joystick.h"
#include "game/wiring/flow/enable_only_tap_input_command.h"

namespace rumpus::wiring {

// Written so far: the rest of the game module's services join this list at their places (level
// view provider, statistics and kill counter first; the weapon, hand and pickable settings after
// the joystick; the reward, shop, item and VIP services around the death-effect settings).
void BindGameServices(ioc::Injector& binder) {
    binder.Bind<input::Joystick>().ToSelf().AsSingleton();
    binder.Bind<gameplay::character::ProcessorSettings>().ToSelf().AsSingleton();
    binder.Bind<FirstTapRelay>().ToSelf().AsSingleton();
}

}  // namespace rumpus::wiring
