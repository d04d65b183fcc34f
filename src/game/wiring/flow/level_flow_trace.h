#pragma once
// One log line as each signal of the level loop is dispatched, before any of its commands run,
// so that a run's log (and a bug report) reads as the road the loop took.
#include <vector>

#include "ioc/connection.h"
#include "ioc/injector.h"

namespace rumpus::wiring {

class LevelFlowTrace {
  public:
    // Listens from here on; made before the loop's commands are bound, it hears each signal first.
    explicit LevelFlowTrace(ioc::Injector& injector);

  private:
    template <class... Signals>
    void Trace(ioc::Injector& injector);

    std::vector<ioc::ScopedConnection> connections_;
};

}  // namespace rumpus::wiring
