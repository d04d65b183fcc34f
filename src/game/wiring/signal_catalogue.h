#pragma once
// The game's signals and the command sequence bound to each: the map of how the level loop and
// the meta-game connect at run time. A command still to be written is named in a comment at its
// place in its sequence; it goes in as one line there.
#include "ioc/command_binder.h"
#include "ioc/injector.h"

namespace rumpus::wiring {

// Home, play, completion, failure and restart.
void BindLevelLoop(ioc::CommandBinder& binder);
// Purchases and unlocks.
void BindItemSignals(ioc::CommandBinder& binder);
// Signals without commands: shared instances for their dispatchers and listeners.
void RegisterListenedSignals(ioc::Injector& injector, ioc::CommandBinder& binder);

}  // namespace rumpus::wiring
