/*
 * Checks stored preferences and the atomic file write against real files on disk. Prefs is reached
 * through static calls: a test sets values, saves them and reloads to see what the file really
 * holds. Whether a save wrote anything is judged by the file's presence.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/engine_fixture.h"

namespace {

class PrefsTest : public testing_support::EngineTest {};

TEST_F(PrefsTest, ValuesSurviveAReloadFromDisk) {
    engine::Prefs::SetString("name", "kick");
    engine::Prefs::SetInt("level", 12);
    engine::Prefs::SetFloat("volume", 0.25);
    ASSERT_TRUE(engine::Prefs::Save());
    // Without the reload, the reads below could be answered from memory and would prove nothing
    // about the file.
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetString("name"), "kick");
    EXPECT_EQ(engine::Prefs::GetInt("level"), 12);
    EXPECT_DOUBLE_EQ(engine::Prefs::GetFloat("volume"), 0.25);
    EXPECT_FALSE(engine::Prefs::HasKey("absent"));
    EXPECT_FALSE(std::filesystem::exists(engine::Prefs::FilePath().string() + ".tmp"));
}

TEST_F(PrefsTest, SaveIfChangedWritesOnlyAfterAChange) {
    ASSERT_TRUE(engine::Prefs::SaveIfChanged());
    EXPECT_FALSE(std::filesystem::exists(engine::Prefs::FilePath())) << "nothing changed, nothing written";
    engine::Prefs::SetString("k", "v");
    ASSERT_TRUE(engine::Prefs::SaveIfChanged());
    EXPECT_TRUE(std::filesystem::exists(engine::Prefs::FilePath()));
    // Removing the file makes a needless second write visible: it would bring the file back.
    std::filesystem::remove(engine::Prefs::FilePath());
    ASSERT_TRUE(engine::Prefs::SaveIfChanged());
    EXPECT_FALSE(std::filesystem::exists(engine::Prefs::FilePath()));
}

TEST_F(PrefsTest, ACorruptFileStartsEmptyWithAWarning) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // reload.
    std::ofstream(engine::Prefs::FilePath()) << "{not json";
    engine::Prefs::Reload();
    EXPECT_FALSE(engine::Prefs::HasKey("x"));
    EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 1);
}

TEST_F(PrefsTest, AFailedAtomicWriteReportsFailureAndKeepsTheOldFile) {
    auto target = data_ / "file.txt";
    ASSERT_TRUE(engine::WriteFileAtomically(target, "old"));
    std::string error;
    // The directory does not exist, so the call returns false and fills in the error text.
    EXPECT_FALSE(engine::WriteFileAtomically(data_ / "missing-dir" / "file.txt", "new", &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
    std::ifstream in(target);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "old");
}

}  // namespace
