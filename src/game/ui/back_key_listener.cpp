#include "game/ui/back_key_listener.h"

#include "engine/input/keyboard.h"
#include "game/ui/window.h"

namespace rumpus::ui {

bool PressBackOnTop(const WindowList& windows) {
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        Window* window = it->Get();
        if (!window || window->IsDestroyed() || window->IsClosing()) continue;
        window->OnBackPressed();
        return true;
    }
    return false;
}

void BackKeyListener::Update() {
    using engine::input::Keyboard;
    if (!Keyboard::WasPressedThisFrame("Escape") && !Keyboard::WasPressedThisFrame("AC Back")) return;
    // A copy: the back action may close the window, which takes it off the list.
    if (auto windows = windows_.lock()) PressBackOnTop(WindowList(*windows));
}

}  // namespace rumpus::ui
