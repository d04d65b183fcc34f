// The level loop of the real program, played by its autoplayer through the pointer device: the
// road of signals and windows, the level after each end, the level saved on disk, the restart
// during loading, and a run that gives up with its reason when a window never comes.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/run_program.h"
#include "support/scratch_dir.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunProgram;

testing_support::ProgramResult Autoplay(const fs::path& data, const std::string& arguments,
                                        const std::string& environment = "") {
    return RunProgram(environment + " " + std::string(RUMPUS_EXE) + " --headless --autoplay --data-dir " +
                      data.string() + " " + arguments);
}

// The lines of the output that contain `marker`, with everything before the marker cut off.
std::vector<std::string> LinesWith(const std::string& output, const std::string& marker) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (auto at = line.find(marker); at != std::string::npos) lines.push_back(line.substr(at));
    return lines;
}

// The lines the autoplayer printed on stdout (the log repeats them after its level tag), but its
// speed, which depends on the machine.
std::vector<std::string> PrintedLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("Autoplay") && !line.starts_with("Autoplay speed: ")) lines.push_back(line);
    return lines;
}

// The road of the loop: each signal as it is dispatched and each window as it has opened.
std::vector<std::string> Road(const std::string& output) {
    std::vector<std::string> road;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (auto at = line.find("Level flow: "); at != std::string::npos)
            road.push_back(line.substr(at + 12));
        if (auto at = line.find("Autoplay saw "); at != std::string::npos)
            road.push_back(line.substr(at + 13));
    }
    return road;
}

int SavedLevel(const fs::path& data) {
    const auto decoded =
        RunProgram(std::string(RUMPUS_SAVE_TOOL) + " decode " + (data / "save.dat").string());
    EXPECT_EQ(decoded.exitCode, 0) << decoded.output;
    return nlohmann::json::parse(decoded.output).at("LevelSave").at("Level").get<int>();
}

const std::vector<std::string> kHome = {"SwitchingToHome", "PrepareLevel", "LevelReadyToStart",
                                        "HomeWindow open"};
const std::vector<std::string> kPlay = {"SwitchingToGame", "LevelStarted", "GameWindow open"};
const std::vector<std::string> kCompleting = {"LevelCompleting", "LevelEnded", "LevelCompletedWindow open",
                                              "LevelCompleted"};
const std::vector<std::string> kFailing = {"LevelFailing", "LevelEnded", "LevelFailedWindow open",
                                           "LevelFailed"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(LevelLoop, CompletingMovesOnAndSavesTheNextLevel) {
    const fs::path data = testing_support::ScratchDir("loop-complete");
    const auto run = Autoplay(data, "--levels 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Road(run.output), Join({kHome, kPlay, kCompleting, kHome, kPlay, kCompleting, kHome}));
    EXPECT_EQ(
        PrintedLines(run.output),
        (std::vector<std::string>{
            "Autoplay level 1: tutorial_1 (Tutorial) completed in 11.59 s of game time, 2 kills, attempt 1",
            "Autoplay level 2: tutorial_2 (Tutorial) completed in 12.49 s of game time, 3 kills, attempt 1",
            "Autoplay: 2 levels completed, 0 failed attempts, 24.08 s of game time in levels, 5 kills, home "
            "again at level 3"}));
    EXPECT_EQ(LinesWith(run.output, "Loading level").back(),
              "Loading level 3 with id: tutorial_3, area: area_tutorial_3 ");
    EXPECT_EQ(SavedLevel(data), 3);
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

// The failed window's restart button plays the level again, and the level counts as done only
// once it is completed.
TEST(LevelLoop, FailingRestartsTheSameLevel) {
    const fs::path data = testing_support::ScratchDir("loop-fail");
    const auto run = Autoplay(data, "--levels 1 --outcomes fail,complete --level 4");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Road(run.output), Join({kHome, kPlay, kFailing, kHome, kPlay, kCompleting, kHome}));
    EXPECT_EQ(
        PrintedLines(run.output),
        (std::vector<std::string>{
            "Autoplay level 4: main_01 (Main) failed in 0.52 s of game time, 0 kills, attempt 1",
            "Autoplay level 4: main_01 (Main) completed in 14.42 s of game time, 3 kills, attempt 2",
            "Autoplay: 1 level completed, 1 failed attempt, 14.94 s of game time in levels, 3 kills, home "
            "again at level 5"}));
    EXPECT_EQ(LinesWith(run.output, "Loading level"),
              (std::vector<std::string>{"Loading level 1 with id: main_01, area: area_main_01 ",
                                        "Loading level 1 with id: main_01, area: area_main_01 ",
                                        "Loading level 2 with id: main_02, area: area_main_02 "}));
    EXPECT_EQ(SavedLevel(data), 5);
}

// A level that fails every attempt ends the run, naming it, instead of looping for ever.
TEST(LevelLoop, ALevelFailingEveryAttemptEndsTheRun) {
    const auto run = Autoplay(testing_support::ScratchDir("loop-fail-always"), "--levels 1 --outcomes fail");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    const auto printed = PrintedLines(run.output);
    EXPECT_EQ(
        std::count_if(printed.begin(), printed.end(),
                      [](const std::string& line) { return line.find(" failed in ") != std::string::npos; }),
        5)
        << run.output;
    EXPECT_NE(run.output.find("Autoplay stopped: level 1 failed 5 attempts"), std::string::npos)
        << run.output;
}

// A tester's restart during the loading delay: the first load's late announcement is dropped, so
// the level is made ready once and one home window opens.
TEST(LevelLoop, ARestartWhileLoadingPreparesTheLevelOnce) {
    const fs::path data = testing_support::ScratchDir("loop-restart");
    const auto run = Autoplay(data, "--levels 1 --outcomes restart");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> restart = {"SwitchingToHome",   "PrepareLevel",    "LevelRestarting",
                                              "LevelEnded",        "SwitchingToHome", "PrepareLevel",
                                              "LevelReadyToStart", "HomeWindow open"};
    EXPECT_EQ(Road(run.output), Join({restart, kPlay, kCompleting, kHome}));
    EXPECT_EQ(LinesWith(run.output, "State change to Prepared").size(), 2u) << run.output;
    EXPECT_NE(run.output.find("Level 1 was prepared again while loading: its first load is dropped"),
              std::string::npos);
    EXPECT_EQ(SavedLevel(data), 2);
}

TEST(LevelLoop, AutoplayPlaysFiveLevelsAcrossTheEndOfTheTutorial) {
    const fs::path data = testing_support::ScratchDir("loop-five");
    // Only stdout: what `make play` shows.
    const auto run =
        RunProgram("(" + std::string(RUMPUS_EXE) + " --headless --autoplay --levels 5 --data-dir " +
                   data.string() + " 2>/dev/null)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(
        PrintedLines(run.output),
        (std::vector<std::string>{
            "Autoplay level 1: tutorial_1 (Tutorial) completed in 11.59 s of game time, 2 kills, attempt 1",
            "Autoplay level 2: tutorial_2 (Tutorial) completed in 12.49 s of game time, 3 kills, attempt 1",
            "Autoplay level 3: tutorial_3 (Tutorial) completed in 15.88 s of game time, 5 kills, attempt 1",
            "Autoplay level 4: main_01 (Main) completed in 14.39 s of game time, 3 kills, attempt 1",
            "Autoplay level 5: main_02 (Main) completed in 14.68 s of game time, 3 kills, attempt 1",
            "Autoplay: 5 levels completed, 0 failed attempts, 69.03 s of game time in levels, 16 kills, home "
            "again at level 6"}));
    EXPECT_NE(run.output.find("Autoplay speed: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Result: OK"), std::string::npos) << run.output;
    EXPECT_EQ(SavedLevel(data), 6);
}

TEST(LevelLoop, TwoRunsWithOneSeedPrintTheSameLines) {
    std::vector<std::string> printed[2];
    for (int run = 0; run < 2; ++run) {
        const auto result =
            Autoplay(testing_support::ScratchDir("loop-seed-" + std::to_string(run)), "--levels 3 --seed 23");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        printed[run] = PrintedLines(result.output);
    }
    ASSERT_EQ(printed[0].size(), 4u);
    EXPECT_EQ(printed[0], printed[1]);
}

// Every level of the packaged order, from a fresh data folder, completed in one run: the rails'
// target killed by the debug kill, so every room, door, stairs and lift is walked.
TEST(LevelLoop, AutoplayCompletesEveryPackagedLevel) {
    std::ifstream file(testing_support::TestsDir().parent_path() / "content/Configs/levels_order.json");
    const auto order = nlohmann::json::parse(file);
    const size_t levels = order.at("TutorialLevelsOrder").size() + order.at("MainLevelsOrder").size();
    const fs::path data = testing_support::ScratchDir("loop-every-level");
    const auto run = Autoplay(data, "--levels " + std::to_string(levels) + " --seed 7 --debug-kill");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto printed = PrintedLines(run.output);
    EXPECT_EQ(std::count_if(
                  printed.begin(), printed.end(),
                  [](const std::string& line) { return line.find(" completed in ") != std::string::npos; }),
              static_cast<std::ptrdiff_t>(levels))
        << run.output;
    EXPECT_NE(run.output.find(fmt::format("Autoplay: {} levels completed, 0 failed attempts", levels)),
              std::string::npos)
        << run.output;
    EXPECT_EQ(SavedLevel(data), static_cast<int>(levels) + 1);
}

// The gunship waits sunk below the floor of its room until the character comes in: its arena must
// reach the floor, or it never rises within reach and the rails wait on it for ever.
TEST(LevelLoop, TheGunshipBossIsBeatenByTheBotsKicks) {
    const auto run = Autoplay(testing_support::ScratchDir("loop-gunship"), "--level 15 --levels 1 --seed 3");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Autoplay level 15: boss_02 (Main) completed in "), std::string::npos)
        << run.output;
}

TEST(LevelLoop, AWindowThatNeverComesEndsTheRunWithTheReason) {
    const fs::path dir = testing_support::ScratchDir("loop-no-window");
    const fs::path content = dir / "content";
    fs::copy(testing_support::TestsDir().parent_path() / "content", content, fs::copy_options::recursive);
    fs::remove(content / "UI/LevelFailedWindow.json");
    const auto run =
        Autoplay(dir / "data", "--levels 1 --outcomes fail", "RUMPUS_CONTENT_DIR=" + content.string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(
        run.output.find("Autoplay stopped: the level-failed window did not come within 30 s at level 1"),
        std::string::npos)
        << run.output;
}

}  // namespace
