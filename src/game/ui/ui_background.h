#pragma once
// The dimmed full-screen catcher behind a window: its first click runs ClickAction (closing the
// window when the window asks for it); later clicks are ignored.
#include <functional>

#include "engine/core/component.h"

namespace rumpus::ui {

class UiBackground final : public engine::Component {
  public:
    std::function<void()> ClickAction = [] {};

    // Sets the image colour to fully transparent.
    void MakeTransparent();
    // What a click on its button does (also reachable without a pointer, for tests and tools).
    void Click();

  protected:
    void Awake() override;

  private:
    bool clicked_ = false;
};

}  // namespace rumpus::ui
