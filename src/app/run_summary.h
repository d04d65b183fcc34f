#pragma once
// What a run did, in a few lines a newcomer can read (scenes reached, level, result), printed on
// stdout when the run ends; the full log stays on stderr.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/wiring/launch_options.h"

namespace rumpus::app {

// "a, b, c" ("none" when empty).
std::string JoinNames(const std::vector<std::string>& names, std::string_view separator);

class RunSummary {
  public:
    explicit RunSummary(const wiring::LaunchOptions& options);
    ~RunSummary();
    RunSummary(const RunSummary&) = delete;
    RunSummary& operator=(const RunSummary&) = delete;

    // Notes every scene that is active at the end of a frame, for as long as the engine runs.
    void Watch(engine::Engine& engine);
    std::string Format(int exitCode) const;
    uint64_t Frames() const { return frames_; }
    double GameSeconds() const { return gameSeconds_; }

  private:
    class ErrorSink;

    const wiring::LaunchOptions& options_;
    std::shared_ptr<ErrorSink> errors_;
    std::vector<std::string> scenes_;
    std::vector<std::string> openAtEnd_;
    uint64_t frames_ = 0;
    double gameSeconds_ = 0.0;
    engine::StageToken watch_;
};

}  // namespace rumpus::app
