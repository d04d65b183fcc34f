/*
 * Runs the save tool as a separate process on files in a scratch folder and judges it by exit
 * code, output and the files it leaves. Saves are encoded from JSON fixtures, or written byte by
 * byte where the tool itself would not produce them. The order of steps matters in the fallback
 * test, because encoding over an existing save is what leaves a backup behind. The last test also
 * starts the game on the same file, to compare how the two programs take an unreadable save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_program.h"
#include "support/scratch_dir.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = testing_support::TestsDir() / "game" / "saves" / "fixtures";

fs::path Scratch() { return testing_support::ScratchDir("save-tool"); }

// For `check`, the tests below expect 0 for a save that reads, 2 when the backup had to be used
// and 1 when reading fails.
testing_support::ProgramResult Tool(const std::string& arguments) {
    return testing_support::RunProgram(std::string(RUMPUS_SAVE_TOOL) + " " + arguments);
}

TEST(SaveTool, EncodesDecodesAndChecksASaveAndNamesTheFallback) {
    const fs::path dir = Scratch();
    const std::string save = (dir / "save.dat").string();
    // Both saves go to the same path, the older one first: the second encode leaves the version 9
    // save as the backup and version 10 as the current one. Swapping the two lines would break the
    // fallback check at the end.
    ASSERT_EQ(Tool("encode " + (kFixtures / "save_v9_tasks.json").string() + " " + save).exitCode, 0);
    ASSERT_EQ(Tool("encode " + (kFixtures / "save_v10.json").string() + " " + save).exitCode, 0);

    const auto decoded = Tool("decode " + save);
    EXPECT_EQ(decoded.exitCode, 0) << decoded.output;
    EXPECT_NE(decoded.output.find("\"Level\": 17"), std::string::npos) << decoded.output;
    EXPECT_NE(decoded.output.find("\"$date\": \"2024-03-05T10:20:30.456Z\""), std::string::npos)
        << decoded.output;

    const auto fine = Tool("check " + save);
    EXPECT_EQ(fine.exitCode, 0) << fine.output;
    EXPECT_NE(fine.output.find("OK: " + save + " reads: version 10"), std::string::npos) << fine.output;

    // Writing the file directly, not through the tool, damages only the current save and leaves
    // the backup as it was.
    std::ofstream(save, std::ios::binary | std::ios::trunc) << "damaged";
    const auto fallback = Tool("check " + save);
    EXPECT_EQ(fallback.exitCode, 2) << fallback.output;
    EXPECT_NE(fallback.output.find("FALLBACK"), std::string::npos) << fallback.output;
    // The converter's name shows which file was read: the version 10 save passed `check` above,
    // and this message belongs to the version 9 one.
    EXPECT_NE(fallback.output.find("Using TaskSaveConverter"), std::string::npos)
        << "the backup is the version-9 save";
}

TEST(SaveTool, RefusesToEncodeWhatTheGameCouldNotRead) {
    const fs::path dir = Scratch();
    const fs::path json = dir / "bad.json";
    std::ofstream(json) << R"({"header": {"serializationVersion": "ten"}})";
    const auto run = Tool("encode " + json.string() + " " + (dir / "save.dat").string());
    EXPECT_NE(run.exitCode, 0);
    // The refusal must come before the output is created, so that no partial save is left in the
    // folder.
    EXPECT_FALSE(fs::exists(dir / "save.dat"));
    EXPECT_NE(run.output.find("serializationVersion is not a 32-bit integer"), std::string::npos)
        << run.output;
}

// A hand-made text save nested 200,000 deep once overflowed the stack of both programs.
TEST(SaveTool, ADeeplyNestedTextSaveIsAClearErrorInTheToolAndTheGame) {
    const fs::path dir = Scratch();
    // The brackets are balanced and the header is valid, so depth is the only thing wrong with
    // this text.
    const std::string text = R"({"header":{"serializationVersion":10},"Deep":)" + std::string(200'000, '[') +
                             std::string(200'000, ']') + "}";
    std::string utf16;
    // A zero byte after each character makes UTF-16 in little-endian order, so '[' becomes 5B 00.
    // This is enough because the text is pure ASCII.
    for (char c : text) utf16 += {c, '\0'};
    std::ofstream(dir / "save.dat", std::ios::binary) << utf16;

    // The tool looks at the file first, while it is still exactly as written, since the game
    // started afterwards goes on with a new save in the same folder.
    const auto check = Tool("check " + (dir / "save.dat").string());
    EXPECT_EQ(check.exitCode, 1) << check.output;
    EXPECT_NE(check.output.find("nested deeper than"), std::string::npos) << check.output;

    const auto game = testing_support::RunProgram(std::string(RUMPUS_EXE) +
                                                  " --headless --frames 30 --data-dir " + dir.string());
    // The tool fails on this file, but the game has to survive it: it reports the same reason,
    // starts afresh and ends normally.
    EXPECT_EQ(game.exitCode, 0) << game.output;
    EXPECT_NE(game.output.find("nested deeper than"), std::string::npos) << game.output;
    EXPECT_NE(game.output.find("starting from a new save"), std::string::npos) << game.output;
}

}  // namespace
