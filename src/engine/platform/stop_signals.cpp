/*
 * Turns SIGINT and SIGTERM into an ordinary quit. The handler only leaves the signal number in an
 * atomic, and the Input stage callback collects it in the next frame, where logging and quitting
 * are allowed. Process-wide state limits handling to one instance at a time.
 */
#include "engine/platform/stop_signals.h"

#include <atomic>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Written by the handler: only a lock-free atomic store is safe there.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnStopSignal(int signal) { received.store(signal, std::memory_order_relaxed); }

bool installed = false;

const char* SignalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace

StopSignals::StopSignals(Engine& engine) {
    if (installed) throw std::logic_error("Stop signals are handled already");
    // A number left from an earlier instance would otherwise end this run on its first frame.
    received.store(0);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
    installed = installed_ = true;
    stage_ = engine.AddStageCallback(
        FrameStage::Input, "stop signals", [this] { OnFrame(); }, kStageOrder);
}

StopSignals::~StopSignals() { Restore(); }

void StopSignals::OnFrame() {
    const int signal = received.load(std::memory_order_relaxed);
    if (signal == 0 || handled_ != 0) return;
    handled_ = signal;
    Restore();
    Log::Info("{} received: the run ends after this frame", SignalName(signal));
    // SIGINT is 2, giving exit code 130; SIGTERM is 15, giving 143.
    Application::Quit(128 + signal);
}

void StopSignals::Restore() {
    // Once OnFrame has restored the handlers, the destructor's call must not put them back over
    // newer ones.
    if (!installed_) return;
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
    installed = installed_ = false;
}

}  // namespace engine
