/*
 * Wires up the input module: component types for scene data, the service bindings and a debug page
 * for the hot keys. Consumers ask for the interfaces, so the concrete classes are named only here
 * among the bindings.
 */
#include "game/input/input_installer.h"

#include "engine/core/registry.h"
#include "game/input/debug_hot_keys.h"
#include "game/input/input_logger.h"
#include "game/input/input_provider.h"
#include "game/input/joystick_view.h"
#include "game/input/player_taps.h"

namespace rumpus::input {

void InputInstaller::RegisterComponents() {
    engine::Registry::Register<JoystickView>("JoystickView");
    engine::Registry::Register<InputLogger>("InputLogger");
}

std::shared_ptr<core::IModuleInitializer> InputInstaller::LogicInitializer() {
    return std::make_shared<InputInitializer>();
}

// The cast is needed because Draw belongs to DebugHotKeys and not to its interface; if another
// implementation is bound, no page is added.
void InputInstaller::DebugViews(ioc::Resolver& services, core::DebugPages& pages) {
    // The page runs the keys with a click, for a device without a keyboard.
    if (auto keys = std::dynamic_pointer_cast<DebugHotKeys>(services.Get<IDebugHotKeys>()))
        pages.Add("Hot keys", keys);
}

// Singletons, because these services hold shared state: a hot key registered by one system must
// land in the same list that is polled and drawn.
void InputInstaller::ExecuteAfterBind() {
    InjectionBinder->Bind<IInputProvider>().To<InputProvider>().AsSingleton();
    InjectionBinder->Bind<IPlayerTaps>().To<PlayerTaps>().AsSingleton();
    InjectionBinder->Bind<IDebugHotKeys>().To<DebugHotKeys>().AsSingleton();
}

}  // namespace rumpus::input
