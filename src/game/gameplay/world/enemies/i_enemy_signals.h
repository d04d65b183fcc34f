#pragma once
#include "ioc/signal.h"

namespace rumpus::gameplay::world {

// An enemy has died; the kill counter, the statistics and the analytics listen.
struct EnemyKilled : ioc::Signal<> {};

}  // namespace rumpus::gameplay::world
