#pragma once
// Hands the back key (Escape on a desktop, the system back button on a phone) to the window on
// top: the one opened last that is still open. The builder puts one on the UI root of its first
// window, so scenes need not carry it.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace rumpus::ui {

class Window;
using WindowList = std::vector<engine::Ref<Window>>;

// The top window's back action; false when no window is open.
bool PressBackOnTop(const WindowList& windows);

class BackKeyListener final : public engine::Component {
  public:
    // The builder's list of open windows; held weakly, as the builder may go first.
    void Watch(std::weak_ptr<WindowList> windows) { windows_ = std::move(windows); }

  protected:
    void Update() override;

  private:
    std::weak_ptr<WindowList> windows_;
};

}  // namespace rumpus::ui
