/*
 * Runs the built program headless as a separate process and judges it by its exit code, its output
 * and the files it leaves in a scratch data directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

std::string DataDir(const std::string& name) { return testing_support::ScratchDir(name).string(); }

TEST(Startup, HeadlessRunReachesTheGameSceneAndLogsTheModuleOrder) {
    auto dir = DataDir("startup");
    auto run =
        testing_support::RunProgram(std::string(RUMPUS_EXE) + " --headless --frames 120 --data-dir " + dir);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The text stops at the first module, so the order of the later ones is not pinned here.
    EXPECT_NE(run.output.find("Active modules ordered by priority: Lodestar.Core"), std::string::npos)
        << run.output;
    // Loader has to stay open beside Game, with Game as the active scene.
    EXPECT_NE(run.output.find("open scenes: Loader, Game; active: Game"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    // The universal user id was made and stored.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "prefs.json"));
}

TEST(Startup, AStartThatCannotReachTheGameExitsNonZeroWithTheReason) {
    auto dir = DataDir("broken");
    auto run = testing_support::RunProgram(std::string(RUMPUS_EXE) +
                                           " --headless --frames 30 --scene NoSuchScene --data-dir " + dir);
    EXPECT_NE(run.exitCode, 0);
    // The message tells this refusal from a crash, which would also exit non-zero.
    EXPECT_NE(run.output.find("Scene 'NoSuchScene' was not found"), std::string::npos) << run.output;
}

TEST(Startup, BadCommandLineIsRefused) {
    auto run = testing_support::RunProgram(std::string(RUMPUS_EXE) + " --level -3 --headless");
    EXPECT_NE(run.exitCode, 0);
}

}  // namespace
