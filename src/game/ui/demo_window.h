#pragma once
// A window that shows the house style: a title, a message, a primary and a secondary button.
// The debug panel opens it; its primary button shows an info pop-up.
#include <functional>

#include "game/ui/window.h"

namespace rumpus::ui {

class UiBuilder;

class DemoWindow final : public Window {
  public:
    bool CloseOnBackgroundClick() const override { return true; }
    // Back leaves it, as its close button does.
    void OnBackPressed() override { Close(); }
    void Inject(ioc::Resolver& r) override;

  protected:
    void OnCreated() override;

  private:
    std::shared_ptr<UiBuilder> builder_;
};

}  // namespace rumpus::ui
