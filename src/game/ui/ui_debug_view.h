#pragma once
// The debug panel's "Windows" page: opens any packaged window template on the local root and
// lists the open windows with a close button each.
#include <memory>
#include <string>

#include "game/ui/ui_builder.h"

namespace rumpus::ui {

class UiDebugView {
  public:
    explicit UiDebugView(std::shared_ptr<UiBuilder> builder);
    // Opens a template by name; the error text (empty on success) is what the page shows.
    std::string Open(const std::string& name);
    void Draw();

  private:
    std::shared_ptr<UiBuilder> builder_;
    std::string lastError_;
};

}  // namespace rumpus::ui
