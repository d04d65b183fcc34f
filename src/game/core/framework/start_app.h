#pragma once
#include "ioc/signal.h"

namespace rumpus::core {

// Dispatched once at launch; the start sequence is bound to it.
struct StartApp : ioc::Signal<> {};

}  // namespace rumpus::core
