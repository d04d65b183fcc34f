#pragma once
// Turns the touch input off (the first step when a level ends). Does not hold its sequence.
#include <memory>

#include "game/input/input_provider.h"
#include "ioc/command.h"

namespace rumpus::input {

class DisableInputCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override { inputProvider_ = r.Get<IInputProvider>(); }
    void Execute() override { inputProvider_->Disable(); }

  private:
    std::shared_ptr<IInputProvider> inputProvider_;
};

}  // namespace rumpus::input
