// The advertiser and the wallet in the real program, autoplayed headless: interstitials after
// completed levels where the level threshold and the capping allow them, the ad history and the
// wallet in the save on disk, and a stored account of an unknown currency that survives the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunProgram;

// The data directory carries the state: the run picks up a save.dat already there and leaves its
// own for Decoded().
testing_support::ProgramResult Autoplay(const fs::path& data, int levels) {
    return RunProgram(std::string(RUMPUS_EXE) + " --headless --autoplay --levels " + std::to_string(levels) +
                      " --data-dir " + data.string());
}

nlohmann::json Decoded(const fs::path& data) {
    const auto decoded =
        RunProgram(std::string(RUMPUS_SAVE_TOOL) + " decode " + (data / "save.dat").string());
    // ASSERT_EQ needs a void function, so a failed decode is only recorded here; parsing output
    // that is not JSON then throws and ends the test.
    EXPECT_EQ(decoded.exitCode, 0) << decoded.output;
    return nlohmann::json::parse(decoded.output);
}

// The advertiser's line for each completed level, from the "[info] " log.
std::vector<std::string> AdLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    // The search text leaves out the first letter to match both "Interstitial" and "No
    // interstitial". The cut after "] " turns "[info] No interstitial at ..." into "No
    // interstitial at ...", so the test can compare whole messages.
    for (std::string line; std::getline(in, line);)
        if (line.find("nterstitial at LevelCompleted after level") != std::string::npos)
            lines.push_back(line.substr(line.find("] ") + 2));
    return lines;
}

// Eight levels cover both rules: 1 to 4 are below the threshold, 5 shows the ad, and 6 to 8 end
// too soon after it. Comparing the full list also catches a missing, repeated or reordered line.
TEST(AdsAndWallet, EightAutoplayedLevelsShowTheInterstitialsCappingAllows) {
    const fs::path data = testing_support::ScratchDir("ads-8");
    const auto run = Autoplay(data, 8);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The packaged capping: none before level 5, then at most one per 60 s of level-end ads.
    EXPECT_EQ(AdLines(run.output), (std::vector<std::string>{
                                       "No interstitial at LevelCompleted after level 1",
                                       "No interstitial at LevelCompleted after level 2",
                                       "No interstitial at LevelCompleted after level 3",
                                       "No interstitial at LevelCompleted after level 4",
                                       "Interstitial at LevelCompleted after level 5: Watched",
                                       "No interstitial at LevelCompleted after level 6",
                                       "No interstitial at LevelCompleted after level 7",
                                       "No interstitial at LevelCompleted after level 8",
                                   }));
    const auto save = Decoded(data);
    const auto& history = save.at("AdvertiserSaveData").at("WatchedAdsInfo");
    // Only the ad shown after level 5 is recorded, not the seven refusals. The size must hold
    // before history[0] is read.
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].at("Placement"), "LevelCompleted");
    EXPECT_EQ(history[0].at("WatchResult"), "Watched");
    // The whole array is compared, so an extra account fails as well as a changed amount.
    EXPECT_EQ(save.at("Wallet").at("accounts"),
              nlohmann::json::parse(R"([{"currency": "Bucks", "amount": 100.0, "spent": 0.0}])"))
        << "the configured starting balance, saved";
    // The exit code alone would not reveal an error that was logged and survived.
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

TEST(AdsAndWallet, AStoredAccountOfAnUnknownCurrencyIsKeptAndTheBalanceWithIt) {
    const fs::path data = testing_support::ScratchDir("wallet-unknown");
    // An ofstream does not create missing directories.
    fs::create_directories(data);
    const fs::path json = data / "save.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the encoder reads it.
    std::ofstream(json) << R"({"header": {"saveDate": {"$date": "2024-03-05T10:20:30.456Z"},)"
                        << R"( "serializationVersion": 10}, "LevelSave": {"Level": 1},)"
                        << R"( "Wallet": {"accounts": [{"currency": "Gems", "amount": 7.0, "spent": 1.0},)"
                        << R"( {"currency": "Bucks", "amount": 250.0, "spent": 40.0}]}})";
    // The encoded save goes where the program looks for it, so the run starts from these accounts.
    ASSERT_EQ(RunProgram(std::string(RUMPUS_SAVE_TOOL) + " encode " + json.string() + " " +
                         (data / "save.dat").string())
                  .exitCode,
              0);
    const auto run = Autoplay(data, 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The account must be reported as well as kept.
    EXPECT_NE(run.output.find("unknown currency \"Gems\""), std::string::npos) << run.output;
    // Array order counts here: Gems was stored first but is expected after Bucks. Bucks at 250 and
    // 40 also shows that the starting balance of 100 did not replace the stored one.
    EXPECT_EQ(Decoded(data).at("Wallet").at("accounts"), nlohmann::json::parse(R"([
        {"currency": "Bucks", "amount": 250.0, "spent": 40.0},
        {"currency": "Gems", "amount": 7.0, "spent": 1.0}])"));
}

}  // namespace
