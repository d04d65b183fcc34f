#pragma once
#include <string>

#include "ioc/signal.h"

namespace rumpus::sound {

// A player switch changed: its name ("Music", "Sounds", "Vibrations") and its new value.
struct SettingsChanged : ioc::Signal<std::string, bool> {};

}  // namespace rumpus::sound
