// Input scripts through the real program: a tap sequence on the game scene's button, seen in the
// screenshots the script takes, the debug keys ending and restarting the level, and scripts that
// are refused before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/image.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunProgram;

testing_support::ProgramResult PlayScript(const fs::path& dir, const std::string& script) {
    std::ofstream(dir / "play.txt") << script;
    return RunProgram("cd " + dir.string() + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                      std::string(RUMPUS_EXE) + " --headless --data-dir " + (dir / "data").string() +
                      " --script play.txt");
}

std::size_t Find(const std::string& output, const std::string& text, std::size_t from = 0) {
    const std::size_t at = output.find(text, from);
    EXPECT_NE(at, std::string::npos) << "missing after " << from << ": " << text << "\n" << output;
    return at == std::string::npos ? output.size() : at;
}

TEST(Script, ATapSequenceAndTheDebugKeysReplayThroughTheProgram) {
    const fs::path dir = testing_support::ScratchDir("script-play");
    // The "Tap to kick" button sits at the bottom middle of the game scene: 320 x 110 pixels, 60 up.
    const auto run = PlayScript(dir, R"(# the game scene is up after a second
wait 1
screenshot idle.png
wait 0.1
screenshot pressed.png
tap 360 1165
wait 0.1
screenshot released.png
tap 360 300
screenshot elsewhere.png
key C
wait 0.5
key R
wait 1
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::size_t at = Find(run.output, "Script line 6: tap at 360, 1165");
    at = Find(run.output, "Script line 11: key C", at);
    at = Find(run.output, "Hot key C: complete the level", at);
    at = Find(run.output, "State change to Completing", at);
    at = Find(run.output, "Hot key R: restart the level", at);
    at = Find(run.output, "State change to Preparing", at);
    at = Find(run.output, "State change to Prepared", at);
    Find(run.output, "The script play.txt has run to its end", at);
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    // A plain part of the button, beside its caption.
    const auto probe = [&](const char* shot) { return engine::render::LoadPng(dir / shot).At(225, 1135); };
    const glm::u8vec4 idle = probe("idle.png"), pressed = probe("pressed.png");
    EXPECT_GT(idle.b, 200) << "the button is blue";
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(pressed[c], idle[c] * 0.78, 3) << "pressed tint, channel " << c;
    EXPECT_EQ(probe("released.png"), idle);
    EXPECT_EQ(probe("elsewhere.png"), idle) << "a tap off the button leaves it alone";
}

TEST(Script, ABadScriptIsRefusedWithOneLinePerFaultAndNothingRuns) {
    const fs::path dir = testing_support::ScratchDir("script-bad");
    const auto bad = PlayScript(dir, "wait 1\ntap here\nkey C\njump\n");
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    Find(bad.output, "Script play.txt, line 2: tap takes two numbers: x and y");
    Find(bad.output, "Script play.txt, line 4: unknown action (wait, tap, key, screenshot)");
    EXPECT_EQ(bad.output.find("Splash"), std::string::npos) << "no scene was opened\n" << bad.output;

    const auto folder = RunProgram(std::string(RUMPUS_EXE) + " --headless --script " + dir.string());
    EXPECT_EQ(folder.exitCode, 1) << folder.output;
    Find(folder.output, "Cannot play the script: " + dir.string() + " is not a regular file");
}

}  // namespace
