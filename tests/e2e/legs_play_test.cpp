// Each leg item worn for a run plays the tutorials and the first boss level to completion with
// kills of its own: the autoplayer taps whenever the leg has a target, so a leg whose reach,
// targets or hits are broken leaves the rails waiting and the level runs into its cap.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/run_program.h"
#include "support/scratch_dir.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunProgram;

// The first boss comes after the three tutorials and five main levels.
constexpr int kFirstBossLevel = 9;

struct Totals {
    int completed = -1;
    int kills = -1;
};

// From the autoplayer's closing line: "Autoplay: 3 levels completed, 0 failed attempts, ..., 7 kills, ...".
Totals ReadTotals(const std::string& output) {
    static const std::regex line(R"(Autoplay: (\d+) levels? completed, .*, (\d+) kills?,)");
    std::smatch m;
    Totals totals;
    if (std::regex_search(output, m, line)) {
        totals.completed = std::stoi(m[1]);
        totals.kills = std::stoi(m[2]);
    }
    return totals;
}

Totals Play(const std::string& leg, const std::string& arguments) {
    const fs::path data =
        testing_support::ScratchDir("legs-play-" + leg + "-" + std::to_string(arguments.size()));
    const auto run = RunProgram(std::string(RUMPUS_EXE) + " --headless --autoplay --seed 11 --leg " + leg +
                                " --data-dir " + data.string() + " " + arguments);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("No leg item has the id"), std::string::npos) << run.output;
    const Totals totals = ReadTotals(run.output);
    EXPECT_GE(totals.completed, 0) << "no closing line:\n" << run.output;
    return totals;
}

class LegsPlay : public testing::TestWithParam<const char*> {};

TEST_P(LegsPlay, TheTutorialsAndTheFirstBossAreWonWithKills) {
    const Totals tutorials = Play(GetParam(), "--levels 3");
    EXPECT_EQ(tutorials.completed, 3);
    EXPECT_GT(tutorials.kills, 0);
    const Totals boss = Play(GetParam(), "--levels 1 --level " + std::to_string(kFirstBossLevel));
    EXPECT_EQ(boss.completed, 1);
    EXPECT_GT(boss.kills, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryOtherLeg, LegsPlay,
                         testing::Values("leg_sneaker", "leg_blade", "leg_frost", "leg_lightning", "leg_gun",
                                         "leg_annihilator"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
