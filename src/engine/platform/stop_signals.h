#pragma once
// Ends a run cleanly on SIGINT or SIGTERM. The handler only records the signal; the next frame
// asks the loop to quit (exit code 128 + the signal's number), so the run ends through its usual
// path: that frame's end-of-frame work, then the preferences and the pending saves. A second
// signal after that meets the previous handlers again (by default: the process ends at once),
// so a stop that hangs can still be forced.
#include <csignal>

#include "engine/core/engine.h"

namespace engine {

class StopSignals {
  public:
    // Installs the handlers; the destructor puts the previous ones back. One at a time.
    explicit StopSignals(Engine& engine);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that stopped the run, or 0.
    int Received() const { return handled_; }

    // Order in the Input stage: before anything else of the frame.
    static constexpr int kStageOrder = -2000;

  private:
    void OnFrame();
    void Restore();

    StageToken stage_;
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
    bool installed_ = false;
    int handled_ = 0;
};

}  // namespace engine
