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
        installersHolder_ = r.Get<ContextInstallersHolder>();
        binder_ = &r.Container();
    }
    void Execute() override;

  private:
    std::shared_ptr<ContextInstallersHolder> installersHolder_;
    ioc::Injector* binder_ = nullptr;
};

}  // namespace rumpus::core
