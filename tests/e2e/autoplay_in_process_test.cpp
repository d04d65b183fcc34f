// The program in process, autoplayed on the first level's area and fixture versions of it: its
// kickers come into the leg's reach on the way and the player taps the view to kick them; with no
// enemies and an end the character cannot reach, the level's cap in game time ends the run as a
// failure, naming the rails' target, the room and where the character stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>

#include "app/in_process_run.h"
#include "engine/log/log_sinks.h"
#include "engine/resources/resources.h"
#include "game/wiring/launch_options.h"
#include "support/scratch_dir.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using Area = nlohmann::json;

class AutoplayInProcess : public ::testing::Test {
  protected:
    void TearDown() override {
        engine::Resources::SetRoot(engine::Resources::PackagedRoot());
        rumpus::wiring::LaunchOptions::Current() = {};
    }
    // Plays the first level on a copy of the content whose first area `edit` changed.
    int Play(const std::string& name, const std::function<void(Area&)>& edit, double levelCap,
             bool debugComplete = false) {
        const fs::path dir = testing_support::ScratchDir(name);
        const fs::path content = dir / "content";
        fs::copy(testing_support::TestsDir().parent_path() / "content", content, fs::copy_options::recursive);
        const fs::path areaFile = content / "Levels/Generated/area_tutorial_1.json";
        auto area = Area::parse(std::ifstream(areaFile));
        edit(area);
        std::ofstream(areaFile) << area.dump();
        engine::Resources::SetRoot(content);
        rumpus::wiring::LaunchOptions options;
        options.headless = true;
        options.autoplay = true;
        options.levels = 1;
        options.levelCap = levelCap;
        options.debugComplete = debugComplete;
        return rumpus::app::RunGameInProcess(options, dir / "data");
    }
    engine::ScopedLogCapture log_;
};

Area& Child(Area& area, const std::string& name) {
    for (auto& child : area.at("children"))
        if (child.at("name") == name) return child;
    throw std::runtime_error("the area has no " + name);
}

// The rooms without their enemies: the walk goes straight to the end.
void Unpeople(Area& area) {
    for (auto& room : area.at("children")) {
        if (!room.contains("components") || room["components"].at(0).value("type", "") != "Room") continue;
        room["components"][0]["enemies"] = Area::array();
        auto& children = room.at("children");
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [](const Area& child) { return child.contains("template"); }),
                       children.end());
    }
    for (auto& component : area.at("components"))
        if (component.at("type") == "RumpusLevel") component["enemies"] = Area::array();
}

TEST_F(AutoplayInProcess, TheEnemiesInTheLegsReachOnTheWayAreKicked) {
    const int exitCode = Play(
        "autoplay-kick", [](Area&) {}, 60.0);
    EXPECT_EQ(exitCode, 0);
    EXPECT_GE(log_->Count("Autoplay taps the view at"), 1);
    EXPECT_EQ(log_->Count("Autoplay level 1: tutorial_1 (Tutorial) completed"), 1);
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

TEST_F(AutoplayInProcess, EnemiesAKickCannotHurtKillTheCharacterAndEachAttemptFailsOnce) {
    const int exitCode = Play(
        "autoplay-death",
        [](Area& area) {
            for (auto& room : area.at("children"))
                if (room.contains("children"))
                    for (auto& child : room["children"])
                        if (child.contains("template"))
                            child["overrides"].push_back(
                                {{"component", "Entity"}, {"fields", {{"immune", "Kick"}}}});
        },
        60.0);
    EXPECT_EQ(exitCode, 2);
    EXPECT_GE(log_->Count("Autoplay taps the view at"), 1);
    // The run gives up after its attempts; each one ended by the character's death alone.
    EXPECT_EQ(log_->Count("Autoplay stopped: level 1 failed 5 attempts"), 1);
    EXPECT_EQ(log_->Count("Level flow: LevelFailing"), 5);
    EXPECT_EQ(log_->Count("Level flow: LevelCompleting"), 0);
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 1);
}

TEST_F(AutoplayInProcess, ALevelWhoseTargetCannotBeReachedFailsWithinTheCapNamingIt) {
    // The end trigger lifted out of reach: the walk stops beneath it.
    const int exitCode = Play(
        "autoplay-cap",
        [](Area& area) {
            Unpeople(area);
            Child(area, "Level End")["transform"]["position"] = {0, 40, 24};
        },
        20.0);
    EXPECT_EQ(exitCode, 2);
    // Nothing in reach on the way: no tap.
    EXPECT_EQ(log_->Count("Autoplay taps the view at"), 0);
    const std::regex stopped(
        R"(Autoplay stopped: level 1: tutorial_1 \(Tutorial\) was not completed within 20 s of game time; )"
        R"(the rails' target: the level's end, Level End, room: Room 1, the character at \(0.00, 0.00, ([0-9.]+)\))");
    std::smatch match;
    int found = 0;
    for (const auto& entry : log_->Entries())
        if (entry.level == engine::LogLevel::Error && std::regex_match(entry.message, match, stopped)) {
            ++found;
            // Stopped on its way, below the end (at z 24), not at the start.
            EXPECT_GT(std::stod(match[1].str()), 15.0) << entry.message;
        }
    EXPECT_EQ(found, 1);
    // The cap, not the frame budget, ended the run: nothing else went wrong.
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 1);
}

int AmmunitionOfThePistol() {
    const auto hands =
        Area::parse(std::ifstream(testing_support::TestsDir().parent_path() / "content/Hands/Pistol.json"));
    for (const auto& child : hands.at("children"))
        for (const auto& component : child.value("components", Area::array()))
            if (component.contains("ammo")) return component.at("ammo").get<int>();
    throw std::runtime_error("the pistol's hands have no ammunition");
}

// A pistol on the walk and, ahead, a box floating across the line of fire that stays in line
// longer than one gun lasts; the walk bends round it.
TEST_F(AutoplayInProcess, AGunPickedOnTheWayFiresAtATargetUntilEmptyAndAmmunitionBringsItBack) {
    const int ammo = AmmunitionOfThePistol();
    struct Case {
        const char* name;
        int targetLayer;  // 10 props (a target), 0 default (in the way, not a target)
        bool ammoOnTheBend;
        int fewestShots, mostShots;
    };
    const Case cases[] = {
        {"empty", 10, false, ammo, ammo},  // still in line after the last shot: the empty gun stops it
        {"refilled", 10, true, ammo + 1, 2 * ammo},
        {"no target", 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log_->Clear();
        const int exitCode = Play(
            std::string("autoplay-gun-") + c.name,
            [&](Area& area) {
                Unpeople(area);
                auto& children = area.at("children");
                children.push_back(Area::parse(R"({"name": "Gun", "template": "Templates/Pickables/Pistol",
                    "transform": {"position": [0, 0, 2]}})"));
                if (c.ammoOnTheBend)
                    children.push_back(Area::parse(R"({"name": "Ammo", "template": "Templates/Pickables/Ammo",
                        "transform": {"position": [-1.2, 0, 12.5]}})"));
                auto target = Area::parse(R"({"name": "Target",
                    "transform": {"position": [0, 1.1, 16], "scale": [3, 1.2, 0.4]},
                    "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})");
                target["layer"] = c.targetLayer;
                children.push_back(target);
            },
            60.0);
        EXPECT_EQ(exitCode, 0);
        const int shots = log_->Count("Autoplay fires the gun");
        EXPECT_GE(shots, c.fewestShots);
        EXPECT_LE(shots, c.mostShots);
        EXPECT_EQ(log_->Count("Autoplay level 1: tutorial_1 (Tutorial) completed"), 1);
        EXPECT_EQ(log_->Count(engine::LogLevel::Warning) + log_->Count(engine::LogLevel::Error), 0);
    }
}

// A development area without a level view and character: only the explicit fallback ends it,
// with the debug key.
TEST_F(AutoplayInProcess, AnAreaWithoutCharacterEndsOnlyByTheDebugFallback) {
    const auto noCharacter = [](Area& area) {
        auto& components = area.at("components");
        components.erase(std::remove_if(components.begin(), components.end(),
                                        [](const Area& c) { return c.at("type") == "RumpusLevel"; }),
                         components.end());
    };
    EXPECT_EQ(Play("autoplay-fallback", noCharacter, 20.0, true), 0);
    EXPECT_EQ(log_->Count("Autoplay level 1: tutorial_1 (Tutorial) completed"), 1);
    log_->Clear();
    EXPECT_EQ(Play("autoplay-no-fallback", noCharacter, 20.0), 2);
    EXPECT_TRUE(log_->Contains("was not completed within 20 s of game time; no level view is placed"));
}

}  // namespace
