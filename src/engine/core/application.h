#pragma once
// Process-wide application settings and paths.
#include <filesystem>
#include <string>

namespace engine {

class Application {
  public:
    // Frames per second the real-time loop aims at; 0 or less means as fast as possible.
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    static void SetRunInBackground(bool run);
    static bool RunInBackground();
    static std::string Version();

    // Where saves and preferences live: --data-dir, else $XDG_DATA_HOME/rumpus, else
    // ~/.local/share/rumpus. Created on first use.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // Asks the frame loop to stop after the current frame.
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();
    static void ResetQuit();
};

}  // namespace engine
