// How each platform writes a parameter value: the text, JSON and typed forms, whatever the locale.
#include <gtest/gtest.h>

#include <locale>

#include "game/analytics/analytics_value.h"
#include "game/analytics/delivery/event_record.h"
#include "game/analytics/platforms/analytics_platforms.h"

namespace rumpus::analytics {
namespace {

// A locale that writes "1.234,5": numbers must not follow it.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string is one byte of value 3, which means groups of three digits: 1234567 would be
    // written as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

class ParameterFormatting : public ::testing::Test {
  protected:
    // The locale takes ownership of the new facet, so nothing here deletes it. The call returns
    // the locale it replaces, kept for TearDown.
    void SetUp() override {
        previous_ = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    }
    // The global locale belongs to the whole process, so without this later tests would run with
    // comma decimals.
    void TearDown() override { std::locale::global(previous_); }

  private:
    std::locale previous_;
};

struct FormatCase {
    AnalyticsValue value;
    std::string text;         // attribution SDK values and the debug log
    std::string json;         // files and the collector (the mobile SDK's own types)
    AnalyticsValue firebase;  // the second SDK's typed parameter
};

TEST_F(ParameterFormatting, EveryTypeAsEachPlatformWritesIt) {
    // The values sit at the edges of conversion. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so a detour through double would end in 992. 0.1f widened to double is about
    // 0.100000001, yet 0.1 is expected in every form. A whole double is "1" as text but "1.0" in
    // JSON, and NaN becomes a quoted string there.
    const FormatCase cases[] = {
        {int32_t{-7}, "-7", "-7", int64_t{-7}},
        {int64_t{9007199254740993}, "9007199254740993", "9007199254740993", int64_t{9007199254740993}},
        {int32_t{1234567}, "1234567", "1234567", int64_t{1234567}},
        {0.1f, "0.1", "0.1", 0.1},
        {2.5, "2.5", "2.5", 2.5},
        {1234.5, "1234.5", "1234.5", 1234.5},
        {1.0, "1", "1.0", 1.0},
        {true, "True", "true", std::string("True")},
        {false, "False", "false", std::string("False")},
        {std::string("Ab c"), "Ab c", "\"Ab c\"", std::string("Ab c")},
        {std::numeric_limits<double>::quiet_NaN(), "NaN", "\"NaN\"",
         std::numeric_limits<double>::quiet_NaN()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ValueText(c.value), c.text);
        EXPECT_EQ(ValueJson(c.value).dump(), c.json);
        const AnalyticsValue typed = FirebaseAnalyticsPlatform::Converted({{"k", c.value}}).front().second;
        // The index tells which type the variant holds, so an int64 and a double of equal text
        // still differ. The values are then compared as text because NaN is not equal to itself.
        EXPECT_EQ(typed.index(), c.firebase.index());
        EXPECT_EQ(ValueText(typed), ValueText(c.firebase));
    }
}

TEST_F(ParameterFormatting, TheDebugLineAndTheEventLineKeepTheParametersInOrder) {
    // The names are deliberately not in alphabetical order: a container that sorts its keys would
    // put alpha before zeta and fail both checks.
    const AnalyticsParameters parameters{{"zeta", int32_t{1}}, {"alpha", 0.5}, {"won", true}};
    EXPECT_EQ(
        DebugLogAnalyticsPlatform::Line("level_finish", parameters),
        "Debug Analytics: <color=green>level_finish: ('zeta' = '1','alpha' = '0.5','won' = 'True')</color>");
    const EventRecord record{std::chrono::system_clock::time_point(std::chrono::milliseconds(1798195219123)),
                             "appmetrica", "level_finish", parameters};
    // The line is compared without a trailing newline, and the parameters keep their JSON types:
    // the bool is a bare true here, against the quoted 'True' of the debug line above.
    EXPECT_EQ(ToJsonLine(record),
              R"({"time":"2026-12-25T10:40:19.123Z","platform":"appmetrica","name":"level_finish",)"
              R"("parameters":{"zeta":1,"alpha":0.5,"won":true}})");
}

}  // namespace
}  // namespace rumpus::analytics
