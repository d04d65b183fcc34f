#pragma once
#include "ioc/injector.h"

namespace rumpus::wiring {

// The game module's services, all single shared instances, in their binding order.
void BindGameServices(ioc::Injector& binder);

}  // namespace rumpus::wiring
