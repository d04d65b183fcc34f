// The few lines a run prints on stdout (the log goes to stderr): what `make play` shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

// Only what the program writes on stdout.
testing_support::ProgramResult RunQuietly(const std::string& arguments) {
    const auto dir = testing_support::ScratchDir("summary").string();
    return testing_support::RunProgram("(" + std::string(RUMPUS_EXE) + " --headless --frames 60 --data-dir " +
                                       dir + " " + arguments + " 2>/dev/null)");
}

TEST(RunSummary, TellsTheScenesReachedTheLevelAndTheResult) {
    struct Case {
        const char* arguments;
        int exitCode;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"",
         0,
         {"Run: 60 frames, 1.0 s of game time on the simulated clock",
          "Scenes reached: Splash -> Game (open at the end: Loader, Game)",
          "Level: prepared 1: tutorial_1 (Tutorial, list position 1, pass 1), area area_tutorial_1\n",
          "Result: OK, ended in the Game scene; 0 warnings, 0 errors in the log"}},
        {"--level 4", 0, {"Level: prepared 4: ", "area_main_01 (--level 4 was asked)"}},
        // An autoplayed run ends through its own quit: cut short, it fails.
        {"--autoplay",
         2,
         {"Result: FAILED (exit code 2); 0 warnings, 1 error in the log; the first: Autoplay did not finish "
          "within 60 frames"}},
        // A development look at one scene ends well when it ends in that scene.
        {"--scene TestRoom",
         0,
         {"Scenes reached: TestRoom (open at the end: TestRoom)", "Result: OK, ended in the TestRoom scene"}},
        {"--scene NoSuchScene",
         1,
         {"Scenes reached: none",
          "Result: FAILED (exit code 1); 0 warnings, 1 error in the log; the first: Cannot open the "
          "first scene: Scene 'NoSuchScene' was not found"}},
    };
    for (const auto& c : cases) {
        const auto run = RunQuietly(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        for (const auto& line : c.lines)
            EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 4) << run.output;
    }
}

}  // namespace
