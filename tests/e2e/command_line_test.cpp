// What the program says and does when its command line asks for something it cannot do.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

// Each case compares the whole output with one line, so anything else the program printed, before
// or after, would fail it too. The counts are tried on both sides of the range: -5 lies below it,
// and 18446744073709551616 is 2 to the power 64, one more than the largest 64-bit unsigned number.
TEST(CommandLine, BadCountsAndLevelsAreRefusedWithOneLine) {
    const struct Case {
        const char* arguments;
        const char* line;
    } cases[] = {
        {"--frames -5", "--frames: -5 is not a count: a whole number from 0 to 18446744073709551615\n"},
        {"--frames abc", "--frames: abc is not a count: a whole number from 0 to 18446744073709551615\n"},
        {"--frames 1.5", "--frames: 1.5 is not a count: a whole number from 0 to 18446744073709551615\n"},
        {"--frames 18446744073709551616",
         "--frames: 18446744073709551616 is not a count: a whole number from 0 to 18446744073709551615\n"},
        {"--level 0", "--level: Value 0 not in range 1 to 2147483647\n"},
        {"--level -3", "--level: Value -3 not in range 1 to 2147483647\n"},
        {"--level x", "--level: Value x not in range 1 to 2147483647\n"},
        {"--level-cap 0", "--level-cap: 0 is not a number of seconds above 0 and at most 86400\n"},
        {"--level-cap nan", "--level-cap: nan is not a number of seconds above 0 and at most 86400\n"},
        {"--level-cap 1e9", "--level-cap: 1e9 is not a number of seconds above 0 and at most 86400\n"},
    };
    const std::string dir = testing_support::ScratchDir("command-line").string();
    for (const auto& c : cases) {
        // The checks below don't stop the loop, so the trace tells which arguments a failure
        // belongs to.
        SCOPED_TRACE(c.arguments);
        auto run = testing_support::RunProgram(std::string(RUMPUS_EXE) + " --headless " + c.arguments +
                                               " --data-dir " + dir);
        // Any non-zero code will do here; the exact wording is what is pinned.
        EXPECT_NE(run.exitCode, 0);
        EXPECT_EQ(run.output, c.line);
    }
}

TEST(CommandLine, ARunThatCannotWriteItsScreenshotExitsNonZero) {
    const auto dir = testing_support::ScratchDir("screenshot");
    // Nothing creates the folder no-such-folder, so the second path cannot be opened for writing,
    // while the first lies directly in the scratch folder.
    const struct Case {
        std::filesystem::path file;
        bool written;
    } cases[] = {
        {dir / "shot.png", true},
        {dir / "no-such-folder" / "shot.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        auto run =
            testing_support::RunProgram(std::string(RUMPUS_EXE) + " --headless --frames 30 --screenshot " +
                                        c.file.string() + " --data-dir " + (dir / "data").string());
        // Comparing two booleans lets the same three checks serve both cases: with `written` false
        // the exit code must be non-zero, the file absent and the message present, and with
        // `written` true each of these is turned round.
        EXPECT_EQ(run.exitCode == 0, c.written) << run.output;
        EXPECT_EQ(std::filesystem::exists(c.file), c.written);
        EXPECT_EQ(run.output.find("was not written") != std::string::npos, !c.written) << run.output;
    }
}

}  // namespace
