/*
 * Measures seconds from construction on the steady clock, and sleeps only for whatever time is
 * still left.
 */
#include "engine/core/clock.h"

#include <thread>

namespace engine {

double RealClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void RealClock::WaitUntil(double time) {
    double wait = time - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
