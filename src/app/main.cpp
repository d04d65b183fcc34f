// rumpus: plays the game in a window, or headless on a simulated clock.
#include <CLI/CLI.hpp>

#include "app/game_app.h"
#include "engine/core/application.h"

int main(int argc, char** argv) {
    CLI::App cli{"Rumpus: tap to kick your way through every room"};
    rumpus::LaunchOptions& options = rumpus::LaunchOptions::Current();
    std::string dataDir;
    uint64_t frames = 0;
    int level = 0;
    cli.add_flag("--headless", options.headless, "Run without a window on a simulated clock");
    cli.add_flag("--autoplay", options.autoplay, "Let the game tap by itself");
    auto* levelOption = cli.add_option("--level", level, "Start at this level number")->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.seed, "Seed of the random numbers");
    auto* framesOption = cli.add_option("--frames", frames, "Stop after this many frames");
    cli.add_option("--screenshot", options.screenshotPath, "Write a PNG of the last frame to this file");
    cli.add_option("--data-dir", dataDir, "Folder for saves and preferences");
    cli.add_option("--scene", options.firstScene, "First scene to open (development)");
    CLI11_PARSE(cli, argc, argv);

    if (*levelOption) options.level = level;
    if (*framesOption) options.frames = frames;
    if (!dataDir.empty()) engine::Application::SetPersistentDataPath(dataDir);
    return rumpus::app::RunGame(options);
}
