/*
 * Registers the "ShowInfo" handler when the window is created; it opens an info pop-up through the
 * injected builder.
 */
#include "game/ui/demo_window.h"

#include "game/ui/ui_builder.h"
#include "ioc/resolver.h"

namespace rumpus::ui {

void DemoWindow::Inject(ioc::Resolver& r) {
    Window::Inject(r);
    builder_ = r.Get<UiBuilder>();
}

void DemoWindow::OnCreated() {
    AddHandler("ShowInfo", [this] {
        if (builder_) builder_->ShowInfoPopUp("Nice kick!");
    });
}

}  // namespace rumpus::ui
