/*
 * Gathers what a run did from two sources: a log sink, registered for as long as the RunSummary
 * lives, and an end-of-frame callback that Watch adds to the engine. Both copy what they see into
 * members, so Format needs no engine and can be called after it is gone. The options are held by
 * reference and must outlive the summary.
 */
#include "app/run_summary.h"

#include <fmt/format.h>

#include <mutex>

#include "engine/core/time.h"
#include "engine/log/log.h"

namespace rumpus::app {

std::string JoinNames(const std::vector<std::string>& names, std::string_view separator) {
    std::string out;
    // The separator goes in front of a name once something has been written: "A" and "B" with ", "
    // give "A", then "A, B".
    for (auto& n : names) out += (out.empty() ? "" : std::string(separator)) + n;
    return out.empty() ? "none" : out;
}

// Counts warnings and errors and keeps the first error: the reason a failed run gives. Also keeps
// the last level the game announced as current, so the summary names the level it prepared.
class RunSummary::ErrorSink : public engine::ILogSink {
  public:
    void Write(engine::LogLevel level, std::string_view message) override {
        std::lock_guard lock(mutex_);
        // The level is the rest of the first line. In "Current level 7\nmore" the prefix has 14
        // characters and the newline is at 15, so one character is taken: "7". Without a newline
        // the count stays huge and substr stops at the end of the message.
        if (level == engine::LogLevel::Info && message.starts_with(kCurrentLevel)) {
            currentLevel_ = message.substr(kCurrentLevel.size(), message.find('\n') - kCurrentLevel.size());
        }
        if (level == engine::LogLevel::Warning) ++warnings_;
        if (level != engine::LogLevel::Error) return;
        // The old count is compared, so only the first error is stored, cut to its first line to
        // keep the summary short.
        if (errors_++ == 0) firstError_ = message.substr(0, message.find('\n'));
    }
    std::string Describe() const {
        // The counters and the text are read under the lock that Write takes, so they belong
        // together; the mutex is mutable for these const readers.
        std::lock_guard lock(mutex_);
        auto text = fmt::format("{} warning{}, {} error{} in the log", warnings_, warnings_ == 1 ? "" : "s",
                                errors_, errors_ == 1 ? "" : "s");
        if (errors_ > 0) text += fmt::format("; the first: {}", firstError_);
        return text;
    }
    std::string CurrentLevel() const {
        std::lock_guard lock(mutex_);
        return currentLevel_;
    }

  private:
    static constexpr std::string_view kCurrentLevel = "Current level ";
    mutable std::mutex mutex_;
    std::string currentLevel_;
    int warnings_ = 0;
    int errors_ = 0;
    std::string firstError_;
};

RunSummary::RunSummary(const wiring::LaunchOptions& options)
    : options_(options), errors_(std::make_shared<ErrorSink>()) {
    engine::Log::AddSink(errors_);
}

RunSummary::~RunSummary() { engine::Log::RemoveSink(errors_); }

void RunSummary::Watch(engine::Engine& engine) {
    watch_ = engine.AddStageCallback(engine::FrameStage::EndOfFrame, "run summary", [this, &engine] {
        auto& scenes = engine.Scenes();
        // Compared with the last entry only: staying in a scene adds nothing, while coming back to
        // it does, as in "A -> B -> A".
        if (auto* active = scenes.ActiveScene();
            active && (scenes_.empty() || scenes_.back() != active->Name()))
            scenes_.push_back(active->Name());
        // Overwritten every frame, so the values of the last watched frame are the ones that
        // remain.
        openAtEnd_ = scenes.LoadedSceneNames();
        frames_ = engine::Time::FrameCount();
        gameSeconds_ = engine::Time::GameTime();
    });
}

std::string RunSummary::Format(int exitCode) const {
    const std::string current = errors_->CurrentLevel();
    // The first level the game prepared; an autoplayed run prints its levels above the summary.
    std::string level = current.empty() ? "none prepared" : "prepared " + current;
    if (options_.level) level += fmt::format(" (--level {} was asked)", *options_.level);
    const std::string result =
        exitCode == 0 ? fmt::format("OK, ended in the {} scene", scenes_.empty() ? "none" : scenes_.back())
                      : fmt::format("FAILED (exit code {})", exitCode);
    return fmt::format(
        "Run: {} frames, {:.1f} s of game time{}\n"
        "Scenes reached: {} (open at the end: {})\n"
        "Level: {}\n"
        "Result: {}; {}\n",
        frames_, gameSeconds_, options_.headless ? " on the simulated clock" : "", JoinNames(scenes_, " -> "),
        JoinNames(openAtEnd_, ", "), level, result, errors_->Describe());
}

}  // namespace rumpus::app
