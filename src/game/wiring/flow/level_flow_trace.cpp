/*
 * Logs the name of each of twelve level signals when it is dispatched. The scoped connections live
 * in the trace object, so the logging lasts as long as that object does.
 */
#include "game/wiring/flow/level_flow_trace.h"

#include "engine/log/log.h"
#include "game/core/framework/inspector_settings.h"
#include "game/levels/level_signals.h"

namespace rumpus::wiring {

// The comma fold adds one listener per type, in the order listed; the generic lambda fits signals
// with any arguments.
template <class... Signals>
void LevelFlowTrace::Trace(ioc::Injector& injector) {
    (connections_.push_back(injector.GetInstance<Signals>()->AddListener([](const auto&... arguments) {
        (void)sizeof...(arguments);
        engine::Log::Info("Level flow: {}", core::SimpleTypeName(ioc::TypeName<Signals>()));
    })),
     ...);
}

LevelFlowTrace::LevelFlowTrace(ioc::Injector& injector) {
    using namespace levels;
    Trace<SwitchingToHome, PrepareLevel, LevelReadyToStart, SwitchingToGame, SkippingHome, LevelStarted,
          LevelEnded, LevelCompleting, LevelCompleted, LevelFailing, LevelFailed, LevelRestarting>(injector);
}

}  // namespace rumpus::wiring
