// The levels validator on a broken level set (one of each fault).
#include "game/levels/prefab_levels_validator.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/resources/resources.h"
#include "game/configs/fetching/packaged_configs.h"
#include "support/engine_fixture.h"
#include "support/test_paths.h"

namespace rumpus::levels {
namespace {

// getline drops the line ends, and a final line end adds no empty entry, so the line count below
// does not depend on whether the report ends with one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LevelsValidatorTest : public testing_support::EngineTest {};

// The whole report is pinned: three heading lines, five errors and one warning, in that order. A
// new check that also fires on this level set shifts the indexes and the counts at the end.
TEST_F(LevelsValidatorTest, ReportsEachFaultOfABrokenLevelSet) {
    engine::Resources::SetRoot(testing_support::TestsDir() / "game/levels/fixtures/broken_levels");
    auto configs = std::make_shared<LevelBasedConfigs>();
    configs::FillFromPackagedConfigs(*configs);
    // Guards the fixture itself: if the packaged configs were not picked up, the test stops here
    // and not at a confusing report line.
    ASSERT_EQ(configs->LevelConfigs.size(), 3u);
    const auto report = PrefabLevelsValidator().Validate(configs->LevelConfigs);
    const auto lines = Lines(report.text);
    ASSERT_EQ(lines.size(), 9u) << report.text;
    EXPECT_EQ(lines[0], "<color=yellow>Level configs to areas prefabs matching verification:</color>");
    EXPECT_EQ(lines[1], "Amount of area prefabs loaded: 4;");
    EXPECT_EQ(lines[2], "Amount of levels loaded: 3");
    // A file that is no JSON, and one whose root has no PrefabArea: neither is an area.
    EXPECT_EQ(lines[3].rfind(
                  " <color=red>Error</color> Area prefab file <color=red>Levels/Generated/area_cut</color> "
                  "cannot be read: Levels/Generated/area_cut: ",
                  0),
              0u)
        << lines[3];
    // This message comes from the validator's own check, so it is compared in full. The one before
    // it ends in the parser's words, so just its beginning is compared.
    EXPECT_EQ(
        lines[4],
        " <color=red>Error</color> Area prefab file <color=red>Levels/Generated/area_plain</color> cannot be "
        "read: Levels/Generated/area_plain: its root object has no PrefabArea!");
    // Levels load areas by file name: this one can never be loaded for its id.
    EXPECT_EQ(lines[5],
              " <color=red>Error</color> Area prefab file "
              "<color=red>Levels/Generated/area_twice_copy</color> has area "
              "id <color=red>area_twice</color>, but areas are loaded by file name!");
    // Follows from the stray copy reported above: two files carry the id area_twice, so the config
    // matches both. One copied file thus costs two errors, one for the file and one for the
    // config.
    EXPECT_EQ(
        lines[6],
        " <color=red>Error</color> Level config with id: <color=red>twice</color> has multiple areas id "
        "matching!");
    EXPECT_EQ(
        lines[7],
        " <color=red>Error</color> Level config with id: <color=red>missing</color> hasn't matching areas "
        "prefab with id <color=red>area_missing</color>!");
    // An area no config uses is a warning, not an error, since the levels in the list can still be
    // loaded.
    EXPECT_EQ(
        lines[8],
        " <color=yellow>Warning</color> Area prefab with id <color=yellow>area_unused</color> wasn't used in "
        "current levels list.");
    EXPECT_EQ(report.errors, 5);
    EXPECT_EQ(report.warnings, 1);
}

TEST_F(LevelsValidatorTest, OversizedAndTooDeepFilesAreRefusedNotParsed) {
    // Balanced brackets are valid JSON, so a refusal can come just from the depth of 200.
    WriteContent("Levels/Generated/deep.json", std::string(200, '[') + std::string(200, ']'));
    // This is valid JSON as well, with a name of 5 * 1,048,576 = 5,242,880 characters, so here it
    // is the size that counts.
    WriteContent("Levels/Generated/huge.json",
                 "{\"name\": \"" + std::string(std::size_t{5} << 20, 'x') + "\"}");
    const auto areas = LoadStoredAreas();
    // Files that cannot be read still come back as entries with readError set. They are neither
    // dropped nor thrown, which is how the validator can report them; deep is expected before
    // huge.
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_NE(areas[0].readError.find("nested deeper than"), std::string::npos) << areas[0].readError;
    EXPECT_NE(areas[1].readError.find("more than the limit"), std::string::npos) << areas[1].readError;
    // With no areas at all, every config is an error and nothing is a warning.
    auto config = std::make_shared<LevelConfig>();
    config->LevelId = "a";
    config->AreaId = "area_a";
    // The same config is passed twice and gives two errors: list entries are checked one by one,
    // without merging duplicates.
    const auto report = ValidateLevels({config, config}, {});
    EXPECT_EQ(report.errors, 2);
    EXPECT_EQ(report.warnings, 0);
}

}  // namespace
}  // namespace rumpus::levels
