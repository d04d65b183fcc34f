// Input scripts through the real program: a tap sequence on a button, seen in the screenshots the
// script takes, the debug keys ending and restarting the level, and scripts that are refused
// before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/image.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunProgram;

// Runs the program from inside `dir`, so the relative name play.txt is found there and the
// screenshots it names land there too. `environment` is put before the program as shell
// assignments and `arguments` after its fixed options. Nothing in the command is quoted, so the
// paths must hold no blanks.
testing_support::ProgramResult PlayScript(const fs::path& dir, const std::string& script,
                                          const std::string& arguments = "",
                                          const std::string& environment = "") {
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the program starts.
    std::ofstream(dir / "play.txt") << script;
    return RunProgram("cd " + dir.string() + " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                      environment + " " + std::string(RUMPUS_EXE) + " --headless --data-dir " +
                      (dir / "data").string() + " --script play.txt " + arguments);
}

// Returns where `text` begins, at or after `from`. Passing that position to the next call
// therefore checks the order of two messages as well as their presence. A miss is recorded without
// ending the test and returns the end of the output, so later searches cannot match earlier text.
std::size_t Find(const std::string& output, const std::string& text, std::size_t from = 0) {
    const std::size_t at = output.find(text, from);
    EXPECT_NE(at, std::string::npos) << "missing after " << from << ": " << text << "\n" << output;
    return at == std::string::npos ? output.size() : at;
}

TEST(Script, ATapSequenceReachesTheUiAsTheScreenshotsShow) {
    const fs::path dir = testing_support::ScratchDir("script-taps");
    const fs::path content = dir / "content";
    // The probe scene goes into a copy of the content, which leaves the source tree as it was.
    fs::copy(testing_support::TestsDir().parent_path() / "content", content, fs::copy_options::recursive);
    // One button of 400 x 200 pixels on a 720 x 1280 screen, centred 340 pixels from the top.
    std::ofstream(content / "Scenes/ScriptProbe.json") << R"({"objects": [{"name": "Canvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [720, 1280], "match": 0.5}],
      "children": [{"name": "Button", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 300], "sizeDelta": [400, 200]},
        {"type": "Image", "color": [0.2, 0.6, 1, 1]}, {"type": "Button"}]}]}]})";
    const auto run = PlayScript(dir, R"(# a press is seen in the frame it happens
wait 0.2
screenshot idle.png
wait 0.1
screenshot pressed.png
tap 360 340
wait 0.1
screenshot released.png
screenshot elsewhere.png
tap 360 940
)",
                                "--scene ScriptProbe", "RUMPUS_CONTENT_DIR=" + content.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::size_t at = Find(run.output, "Script line 6: tap at 360, 340");
    Find(run.output, "The script play.txt has run to its end", at);
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    // The button covers x 160 to 560 and y 240 to 440, so this pixel lies inside it, away from the
    // point that is tapped.
    const auto probe = [&](const char* shot) { return engine::render::LoadPng(dir / shot).At(300, 320); };
    const glm::u8vec4 idle = probe("idle.png"), pressed = probe("pressed.png");
    EXPECT_GT(idle.b, 200) << "the button is blue";
    // The pressed colour is 0.78 of the idle one, so a channel of 255 comes out near 199; the
    // margin of 3 absorbs rounding. Alpha is left out.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(pressed[c], idle[c] * 0.78, 3) << "pressed tint, channel " << c;
    EXPECT_EQ(probe("released.png"), idle);
    EXPECT_EQ(probe("elsewhere.png"), idle)
        << "a tap as far from the bottom as the button is from the top misses it";
}

TEST(Script, TheDebugKeysEndAndRestartTheLevelOfTheRealGame) {
    const fs::path dir = testing_support::ScratchDir("script-keys");
    const auto run = PlayScript(dir, "wait 1\nkey C\nwait 0.5\nkey R\nwait 3\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::size_t at = Find(run.output, "Script line 2: key C");
    // Each search starts at the previous find. The state changes logged when the level first
    // started, before the keys, therefore cannot satisfy the later checks.
    at = Find(run.output, "Hot key C: complete the level", at);
    at = Find(run.output, "State change to Completing", at);
    at = Find(run.output, "Script line 4: key R", at);
    at = Find(run.output, "Hot key R: restart the level", at);
    at = Find(run.output, "State change to Preparing", at);
    at = Find(run.output, "State change to Prepared", at);
    Find(run.output, "The script play.txt has run to its end", at);
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

TEST(Script, ABadScriptIsRefusedWithOneLinePerFaultAndNothingRuns) {
    const fs::path dir = testing_support::ScratchDir("script-bad");
    const auto bad = PlayScript(dir, "wait 1\ntap here\nkey C\njump\n");
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    Find(bad.output, "Script play.txt, line 2: tap takes two numbers: x and y");
    Find(bad.output, "Script play.txt, line 4: unknown action (wait, tap, key, screenshot)");
    EXPECT_EQ(bad.output.find("Splash"), std::string::npos) << "no scene was opened\n" << bad.output;

    // A directory exists but is no script. This run bypasses PlayScript, which would hand over a
    // proper file.
    const auto folder = RunProgram(std::string(RUMPUS_EXE) + " --headless --script " + dir.string());
    EXPECT_EQ(folder.exitCode, 1) << folder.output;
    Find(folder.output, "Cannot play the script: " + dir.string() + " is not a regular file");
}

}  // namespace
