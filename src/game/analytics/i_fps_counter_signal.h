#pragma once
#include "ioc/signal.h"

namespace rumpus::analytics {

// Raised by the frame-rate counter when it has a measurement to report.
struct FPSCounterSignal : ioc::Signal<> {};

}  // namespace rumpus::analytics
