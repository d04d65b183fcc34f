#pragma once
// Opens a window of type T on the local UI root unless one is open already. Does not hold its
// sequence: the window lives on its own after the command.
#include <memory>

#include "game/ui/ui_builder.h"
#include "ioc/command.h"
#include "ioc/resolver.h"

namespace rumpus::wiring {

template <class T>
class WindowCreationWrapper : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override { builder_ = r.Get<ui::UiBuilder>(); }
    void Execute() override {
        for (const auto& open : builder_->CurrentWindows())
            if (dynamic_cast<const T*>(open.Get())) return;
        builder_->CreateWindow<T>(ui::UiRootType::Local, nullptr, false);
    }

  private:
    std::shared_ptr<ui::UiBuilder> builder_;
};

}  // namespace rumpus::wiring
