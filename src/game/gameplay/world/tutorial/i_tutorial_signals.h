#pragma once
#include <string>

#include "ioc/signal.h"

namespace rumpus::gameplay::world {

// A hint has been followed to its end; carries the tutorial's name.
struct TutorialCompleted : ioc::Signal<std::string> {};

}  // namespace rumpus::gameplay::world
