#pragma once
// The four announcements of a window's life, each carrying the window.
#include "ioc/signal.h"

namespace rumpus::ui {

class Window;

struct WindowOpening : ioc::Signal<Window*> {};
struct WindowOpened : ioc::Signal<Window*> {};
struct WindowClosing : ioc::Signal<Window*> {};
struct WindowClosed : ioc::Signal<Window*> {};

}  // namespace rumpus::ui
