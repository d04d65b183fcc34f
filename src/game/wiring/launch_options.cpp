/*
 * Keeps one set of options for the whole process, built with the defaults at the first call to
 * Current.
 */
#include "game/wiring/launch_options.h"

namespace rumpus::wiring {

LaunchOptions& LaunchOptions::Current() {
    static LaunchOptions options;
    return options;
}

}  // namespace rumpus::wiring
