#pragma once
#include <memory>

#include "game/core/framework/context_installers_holder.h"
#include "ioc/command.h"
#include "ioc/injector.h"

namespace rumpus::core {

// Prepares every module through its initializer, in module order. A failure stops here: the
// initializers after it are not prepared and the start sequence does not go on.
class StartModulesCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override {
        ContextInstallersHolder_ = r.Get<ContextInstallersHolder>();
        Binder = &r.Container();
    }
    void Execute() override;

  private:
    std::shared_ptr<ContextInstallersHolder> ContextInstallersHolder_;
    ioc::Injector* Binder = nullptr;
};

}  // namespace rumpus::core
