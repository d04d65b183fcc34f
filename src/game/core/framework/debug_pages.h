#pragma once
// The debug-panel pages of the running modules. Each module adds its own through its installer's
// DebugViews hook; a page is drawn in the panel while the application context lives, and pages are
// listed in module order.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/debug/debug_views.h"

namespace rumpus::core {

class DebugPages {
  public:
    // A page under that name, drawn by page->Draw().
    template <class Page>
    void Add(std::string name, std::shared_ptr<Page> page) {
        Page* drawn = page.get();
        entries_.push_back(
            {std::move(page), engine::debug::DebugViews::Add(std::move(name), [drawn] { drawn->Draw(); })});
    }

  private:
    struct Entry {
        std::shared_ptr<void> page;
        // Declared after the page: it goes first, so the panel never draws a page that is gone.
        engine::debug::DebugViewToken token;
    };
    std::vector<Entry> entries_;
};

}  // namespace rumpus::core
