/*
 * Holds the one shared LaunchOptions, created on the first Current() call.
 */
#include "game/launch_options.h"

namespace rumpus {

LaunchOptions& LaunchOptions::Current() {
    static LaunchOptions options;
    return options;
}

}  // namespace rumpus
