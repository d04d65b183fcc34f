/*
 * Starts the modules in two passes, first the initializers and then the debug pages, so pages are
 * added only after every Prepare() has returned.
 */
#include "game/core/framework/start_modules_command.h"

#include "engine/log/log.h"

namespace rumpus::core {

void StartModulesCommand::Execute() {
    for (auto& entry : installersHolder_->LogicInitializer()) {
        try {
            // Injection comes first, so that Prepare() can use the injected members.
            binder_->InjectInto(*entry.initializer);
            entry.initializer->Prepare();
        } catch (...) {
            engine::Log::Error(
                "<color=red>Error occured while starting game modules :( See the next error log for "
                "details</color>");
            // The log line only announces the failure; rethrowing passes the original exception on
            // to the caller.
            throw;
        }
    }
    // A broken page costs only itself: the game runs without it.
    for (auto& installer : installersHolder_->Installers()) {
        try {
            installer->DebugViews(*binder_, installersHolder_->Pages);
        } catch (const std::exception& e) {
            engine::Log::Error("The debug pages of {} are left out: {}", installer->Name(), e.what());
        }
    }
}

}  // namespace rumpus::core
