// The levels of the real program: the start level from the save and the command line, built into
// the game scene, and the level tool over the packaged content and over a broken level set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_program.h"
#include "support/scratch_dir.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunProgram;

// The environment text stands in front of the program as a shell assignment, such as
// RUMPUS_CONTENT_DIR=/some/folder, so it holds for this one run and leaves the test process alone.
// Left empty, it adds only a space.
testing_support::ProgramResult Game(const fs::path& data, const std::string& arguments = "",
                                    const std::string& environment = "") {
    return RunProgram(environment + " " + std::string(RUMPUS_EXE) + " --headless --frames 120 --data-dir " +
                      data.string() + " " + arguments);
}

// A save holding only the level number.
void WriteSave(const fs::path& data, int level) {
    // An output stream doesn't create missing folders, so the data folder has to exist before the
    // JSON is written into it.
    fs::create_directories(data);
    const fs::path json = data / "level.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the save tool opens it. Level 5 gives "LevelSave": {"Level": 5}, and the last brace
    // closes the whole object.
    std::ofstream(json) << R"({"header": {"saveDate": {"$date": "2024-03-05T10:20:30.456Z"},)"
                        << R"( "serializationVersion": 10}, "LevelSave": {"Level": )" << level << "}}";
    const auto encoded = RunProgram(std::string(RUMPUS_SAVE_TOOL) + " encode " + json.string() + " " +
                                    (data / "save.dat").string());
    // A fatal assertion needs a function that returns void, and it leaves only this helper: the
    // calling test carries on.
    ASSERT_EQ(encoded.exitCode, 0) << encoded.output;
}

// The check is not fatal, so one run can report several missing texts, each with the full output
// behind it.
void ExpectIn(const std::string& output, const std::string& text) {
    EXPECT_NE(output.find(text), std::string::npos) << "missing: " << text << "\n" << output;
}

// Level numbers count the three tutorials first, so level 12 is main list position 12 - 3 = 9, and
// the loading line shows that 9. The id there is main_08 because the first boss takes position 6
// and moves the later main ids one place on.
TEST(Levels, TheCommandLineLevelIsBuiltIntoTheGameScene) {
    const auto run = Game(testing_support::ScratchDir("level-12"), "--level 12");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ExpectIn(run.output, "Current level 12: main_08 (Main, list position 9, pass 1), area area_main_08");
    ExpectIn(run.output, "Loading level 9 with id: main_08, area: area_main_08");
    ExpectIn(run.output, "Level area area_main_08 built under 'Level' in scene Game");
    ExpectIn(run.output, "State change to Prepared");
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

// No level is given on the command line, so the number can only come from the save. The 0 is
// reported and replaced by 1 without an error in the log.
TEST(Levels, ASavedLevelBelowOneStartsAtTheFirstLevel) {
    const fs::path data = testing_support::ScratchDir("level-0");
    WriteSave(data, 0);
    const auto run = Game(data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ExpectIn(run.output, "The saved level 0 is below 1: starting at level 1");
    ExpectIn(run.output, "Loading level 1 with id: tutorial_1, area: area_tutorial_1");
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

TEST(Levels, AMissingAreaIsReportedAndItsLevelRefused) {
    const fs::path dir = testing_support::ScratchDir("level-missing-area");
    const fs::path content = dir / "content";
    // The area is removed from a copy, since the packaged content is shared with the other tests.
    fs::copy(testing_support::TestsDir().parent_path() / "content", content, fs::copy_options::recursive);
    fs::remove(content / "Levels/Generated/area_main_02.json");
    // Saved level 5 is main list position 5 - 3 = 2, main_02, the level whose area was just
    // removed.
    WriteSave(dir / "data", 5);
    const auto run = Game(dir / "data", "", "RUMPUS_CONTENT_DIR=" + content.string());
    ExpectIn(run.output, "Level 5 cannot be built: Area with id area_main_02 wasn't found");
    ExpectIn(run.output, "Level 5 was not built and cannot be prepared");
    // The refusal has to come before loading starts, so not even the first loading line may
    // appear.
    EXPECT_EQ(run.output.find("Loading level"), std::string::npos) << run.output;
}

TEST(Levels, TheToolValidatesAndListsTheLevels) {
    const auto packaged = RunProgram(std::string(RUMPUS_LEVELS_TOOL) + " validate");
    EXPECT_EQ(packaged.exitCode, 0) << packaged.output;
    ExpectIn(packaged.output, "Amount of area prefabs loaded: 27;");
    ExpectIn(packaged.output, "0 errors, 0 warnings");

    // Given a folder, the tool checks that one instead of the packaged levels, and errors found
    // there turn into exit code 1.
    const fs::path broken = testing_support::TestsDir() / "game/levels/fixtures/broken_levels";
    const auto failing = RunProgram(std::string(RUMPUS_LEVELS_TOOL) + " validate " + broken.string());
    EXPECT_EQ(failing.exitCode, 1) << failing.output;
    ExpectIn(failing.output,
             " Error Level config with id: missing hasn't matching areas prefab with id area_missing!");
    ExpectIn(failing.output, "5 errors, 1 warnings");

    const auto list = RunProgram(std::string(RUMPUS_LEVELS_TOOL) + " list");
    EXPECT_EQ(list.exitCode, 0) << list.output;
    // The order holds 27 levels, 3 tutorials and 24 main ones. Level 28 therefore starts the loop,
    // at main level 7, which is main_06.
    ExpectIn(list.output, "past the end: a loop from main level 7 on");
    ExpectIn(list.output, "   12  main_08        area_main_08         Main       list position   9  pass 1");
    // The line break inside the text ties the two lines together: level 28 must follow the marker
    // directly.
    ExpectIn(list.output, "---- the order repeats from here ----\n   28  main_06 ");
    EXPECT_NE(RunProgram(std::string(RUMPUS_LEVELS_TOOL) + " validate /no/such/folder").exitCode, 0);
}

}  // namespace
