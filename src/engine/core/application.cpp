/*
 * Holds the settings, data path and quit request that the whole process shares in a single state
 * object. The path is guarded by a mutex, while the quit flag and exit code are atomics that the
 * frame loop can poll without locking.
 */
#include "engine/core/application.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

struct AppState {
    std::mutex mutex;
    int targetFrameRate = 60;
    bool runInBackground = false;
    std::filesystem::path dataPath;
    std::atomic<bool> quit{false};
    std::atomic<int> exitCode{0};
};

// Built on first use, so it is ready even for callers that run during static initialisation.
AppState& State() {
    static AppState state;
    return state;
}

std::filesystem::path DefaultDataPath() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "rumpus";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "rumpus";
    return std::filesystem::temp_directory_path() / "rumpus";
}

}  // namespace

void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetRunInBackground(bool run) { State().runInBackground = run; }
bool Application::RunInBackground() { return State().runInBackground; }
std::string Application::Version() { return RUMPUS_VERSION; }

std::filesystem::path Application::PersistentDataPath() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The default is worked out only if no path was set, and is then kept for later calls.
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
    std::error_code ec;
    // With an error code a failure does not throw; the path is returned either way.
    std::filesystem::create_directories(s.dataPath, ec);
    return s.dataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.dataPath = std::move(path);
}

void Application::Quit(int exitCode) {
    // Stored before the flag, so a thread that sees the quit request also sees its exit code.
    State().exitCode = exitCode;
    State().quit = true;
}
bool Application::QuitRequested() { return State().quit; }
int Application::ExitCode() { return State().exitCode; }
void Application::ResetQuit() {
    State().quit = false;
    State().exitCode = 0;
}

}  // namespace engine
