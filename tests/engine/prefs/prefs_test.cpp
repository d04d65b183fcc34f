/*
 * Checks that preferences survive a save and reload, that SaveIfChanged writes only after a
 * change, and how failures are reported. Values are set and read through static calls; saving
 * writes them to FilePath, and Reload replaces what is in memory with what the file holds. The
 * later tests work on WriteFileAtomically and swap its rename step to force a failure or two
 * overlapping writes. That step is global, so a test that sets it must put it back.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <limits>

#include "support/engine_fixture.h"

namespace {

class PrefsTest : public testing_support::EngineTest {};

TEST_F(PrefsTest, ValuesSurviveAReloadFromDisk) {
    engine::Prefs::SetString("name", "kick");
    engine::Prefs::SetInt("level", 12);
    engine::Prefs::SetFloat("volume", 0.25);
    ASSERT_TRUE(engine::Prefs::Save());
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetString("name"), "kick");
    EXPECT_EQ(engine::Prefs::GetInt("level"), 12);
    EXPECT_DOUBLE_EQ(engine::Prefs::GetFloat("volume"), 0.25);
    EXPECT_FALSE(engine::Prefs::HasKey("absent"));
    for (const auto& entry : std::filesystem::directory_iterator(data_))
        EXPECT_EQ(entry.path().filename(), "prefs.json") << "a temporary file was left behind";
}

TEST_F(PrefsTest, GetIntGivesTheFallbackForNumbersOutsideItsRange) {
    // The temporary stream closes at the end of this statement, so the whole text is written
    // before Reload.
    std::ofstream(engine::Prefs::FilePath())
        << R"({"huge": 1e30, "tiny": -1e30, "just over": 9223372036854775808.0,
        "unsigned": 18446744073709551615, "max": 9223372036854775807, "min": -9223372036854775808,
        "lowest float": -9223372036854775808.0, "fraction": -12.9})";
    engine::Prefs::Reload();
    // "just over" is 2^63, one above the largest int64_t. That maximum itself rounds up to 2^63 as
    // a double, so a plain <= against it would let the value in. -2^63 is exact and in range, and
    // -12.9 is cut towards zero.
    const std::pair<const char*, int64_t> cases[] = {
        {"huge", -1},
        {"tiny", -1},
        {"just over", -1},
        {"unsigned", -1},
        {"max", std::numeric_limits<int64_t>::max()},
        {"min", std::numeric_limits<int64_t>::min()},
        {"lowest float", std::numeric_limits<int64_t>::min()},
        {"fraction", -12},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(engine::Prefs::GetInt(key, -1), expected) << key;
}

TEST_F(PrefsTest, AFailingSaveIsLoggedOnceUntilItsCauseChanges) {
    std::ofstream(data_ / "a-file") << "x";
    // The parent is an ordinary file, so no folder can be made beneath it.
    const auto notAFolder = data_ / "a-file" / "data";
    const auto blocked = data_ / "blocked";  // a folder where the file should be
    std::filesystem::create_directories(blocked / "prefs.json");
    const auto count = [&] { return log_->Count("Could not save preferences"); };
    engine::Application::SetPersistentDataPath(notAFolder);
    for (int frame = 0; frame < 600; ++frame) {
        // A new value each time keeps a change pending, so all 600 calls try to save and fail, for
        // one log line.
        engine::Prefs::SetInt("frame", frame);
        EXPECT_FALSE(engine::Prefs::SaveIfChanged());
    }
    EXPECT_EQ(count(), 1);
    engine::Application::SetPersistentDataPath(blocked);
    // The last change from the loop is still unsaved, so this tries again without a new value.
    EXPECT_FALSE(engine::Prefs::SaveIfChanged());
    EXPECT_FALSE(engine::Prefs::SaveIfChanged());
    EXPECT_EQ(count(), 2) << "a new cause is reported";
    engine::Application::SetPersistentDataPath(data_);
    EXPECT_TRUE(engine::Prefs::SaveIfChanged());
    engine::Application::SetPersistentDataPath(notAFolder);
    // The success left nothing pending; without a new value SaveIfChanged would return true and
    // write nothing.
    engine::Prefs::SetInt("frame", 0);
    EXPECT_FALSE(engine::Prefs::SaveIfChanged());
    EXPECT_EQ(count(), 3) << "a failure after a success is reported again";
}

TEST_F(PrefsTest, SaveIfChangedWritesOnlyAfterAChange) {
    ASSERT_TRUE(engine::Prefs::SaveIfChanged());
    EXPECT_FALSE(std::filesystem::exists(engine::Prefs::FilePath())) << "nothing changed, nothing written";
    engine::Prefs::SetString("k", "v");
    ASSERT_TRUE(engine::Prefs::SaveIfChanged());
    EXPECT_TRUE(std::filesystem::exists(engine::Prefs::FilePath()));
    std::filesystem::remove(engine::Prefs::FilePath());
    // The file is gone but no value has changed, so nothing is written: the decision rests on
    // changes in memory, not on the disk.
    ASSERT_TRUE(engine::Prefs::SaveIfChanged());
    EXPECT_FALSE(std::filesystem::exists(engine::Prefs::FilePath()));
}

TEST_F(PrefsTest, ACorruptFileStartsEmptyWithAWarning) {
    std::ofstream(engine::Prefs::FilePath()) << "{not json";
    engine::Prefs::Reload();
    EXPECT_FALSE(engine::Prefs::HasKey("x"));
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 1);
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Fails as rename does, returning -1 with errno set.
int FailingRename(const char*, const char*) {
    errno = EBUSY;
    return -1;
}

TEST_F(PrefsTest, AFailedAtomicWriteReportsFailureAndKeepsTheOldFile) {
    auto target = data_ / "file.txt";
    ASSERT_TRUE(engine::WriteFileAtomically(target, "old"));
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(data_ / "missing-dir" / "file.txt", "new", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
    EXPECT_EQ(ReadAll(target), "old");

    const auto previous = engine::detail::SetRenameStep(&FailingRename);
    const bool written = engine::WriteFileAtomically(target, "new", &error);
    // Put back before the checks, so that a failed one cannot leave the step in place.
    engine::detail::SetRenameStep(previous);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data_), {}), 1)
        << "the temporary file is removed";
}

// A second write that runs entirely while the first is about to rename: the two at once.
std::filesystem::path concurrentTarget;
// The rename step is a plain function pointer and can capture nothing, so it shares these globals
// with the test.
bool secondWritten = false;
int RenameAfterASecondWrite(const char* from, const char* to) {
    // Cleared first, or the write below would call this function again without end.
    engine::detail::SetRenameStep(nullptr);
    secondWritten = engine::WriteFileAtomically(concurrentTarget, "second");
    return ::rename(from, to);
}

TEST_F(PrefsTest, WritesAtTheSameTimeNeverShareATemporaryFile) {
    concurrentTarget = data_ / "file.txt";
    engine::detail::SetRenameStep(&RenameAfterASecondWrite);
    std::string error;
    const bool firstWritten = engine::WriteFileAtomically(concurrentTarget, "first", &error);
    engine::detail::SetRenameStep(nullptr);
    EXPECT_TRUE(firstWritten) << error;
    EXPECT_TRUE(secondWritten);
    // With a shared temporary name, the second write would have renamed the first one's file away
    // and left the first rename nothing to move.
    EXPECT_EQ(ReadAll(concurrentTarget), "first") << "the write that renamed last wins, whole";
}

}  // namespace
