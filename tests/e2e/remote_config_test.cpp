// The real program against a local remote-configuration server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/configs/loopback_server.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

using rumpus::configs::testing::Answer;
using rumpus::configs::testing::LoopbackServer;

// The single quotes keep the shell from interpreting characters of the URL. A different name for
// each run gives it a data folder of its own, so two runs in one test don't share a save.
testing_support::ProgramResult RunWithRemote(const std::string& url, const std::string& name) {
    auto dir = testing_support::ScratchDir("remote-" + name);
    return testing_support::RunProgram("RUMPUS_REMOTE_CONFIG_URL='" + url + "' " + std::string(RUMPUS_EXE) +
                                       " --headless --frames 120 --data-dir " + dir.string());
}

TEST(RemoteConfigStartup, RemoteKeysOverrideThePackagedOnes) {
    // The two keys arrive in different shapes: shop is a JSON object, while slowmo is a string
    // that itself holds JSON. Both have to be counted among the remote sources.
    LoopbackServer server(Answer(
        R"({"shop": {"LevelToShow": 2, "PricePerItem": 450}, "slowmo": "{\"SlowmoDuration\": 0.3}"})"));
    auto run = RunWithRemote(server.Url(), "override");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // One start asks the server exactly once; a retry or a second fetch would fail here.
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_NE(run.output.find("Config sources: Firebase Remote Configs (2): shop, slowmo;"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("open scenes: Loader, Game; active: Game"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

TEST(RemoteConfigStartup, BadRemoteDataNeverBreaksTheStart) {
    // The space after \x02 matters: a hex escape takes every hex digit that follows, so the d of
    // "definitely" would otherwise become part of it.
    LoopbackServer garbage(Answer("\x01\x02 definitely not json"));
    auto run = RunWithRemote(garbage.Url(), "garbage");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("remote config is refused"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("open scenes: Loader, Game; active: Game"), std::string::npos) << run.output;

    // This answer is valid JSON, so it passes the parsing that stops the garbage above and fails
    // only when values are applied: a price given as text, and a plain number under level_extra.
    LoopbackServer wrongTypes(Answer(R"({"shop": {"PricePerItem": "lots"}, "level_extra": 5})"));
    run = RunWithRemote(wrongTypes.Url(), "wrong-types");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Exception while applying primary config values for key shop"),
              std::string::npos);
    EXPECT_NE(run.output.find("Exception while applying primary config values for key level_, mc: True"),
              std::string::npos);
    // Only errors are ruled out here, while the override test forbids warnings as well.
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("open scenes: Loader, Game; active: Game"), std::string::npos) << run.output;
}

TEST(RemoteConfigStartup, TheConfigServerRefusesAPortInUse) {
    // This server lives until the end of the test and so holds its port while the second one tries
    // to listen.
    LoopbackServer taken(Answer("{}"));
    // The scheme, the loopback host and the colon take 17 characters, so the port starts at index
    // 17. With port 40123 the next slash is at index 22, and 22 - 17 = 5 characters are taken.
    const std::string port = taken.Url().substr(17, taken.Url().find('/', 17) - 17);
    const auto file = testing_support::ScratchDir("config-server") / "configs.json";
    std::ofstream(file) << "{}";
    // Bounded, so that a server that wrongly shares the port ends the test instead of running on.
    auto run = testing_support::RunProgram("timeout 20 " + std::string(RUMPUS_CONFIG_SERVER) + " " +
                                           file.string() + " --port " + port);
    // The exact code matters: `timeout` ends with 124 when it has to stop the program, so a server
    // that kept running cannot pass for a refusal.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Cannot listen on 127.0.0.1:" + port + ": the port is already in use"),
              std::string::npos)
        << run.output;
}

}  // namespace
