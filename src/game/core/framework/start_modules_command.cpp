#include "game/core/framework/start_modules_command.h"

#include "engine/log/log.h"

namespace rumpus::core {

void StartModulesCommand::Execute() {
    for (auto& entry : ContextInstallersHolder_->LogicInitializer()) {
        try {
            Binder->InjectInto(*entry.initializer);
            entry.initializer->Prepare();
        } catch (...) {
            engine::Log::Error(
                "<color=red>Error occured while starting game modules :( See the next error log for "
                "details</color>");
            throw;
        }
    }
}

}  // namespace rumpus::core
