/*
 * Checks the text that ToReadableFormat makes from a number of seconds, with both of its switches
 * and the default suffixes.
 */
#include "game/configs/localization/readable_duration.h"

#include <gtest/gtest.h>

namespace rumpus::configs {
namespace {

struct DurationCase {
    double seconds;
    bool showZeroes;
    bool forceSeconds;
    const char* text;
};

class ReadableDuration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(ReadableDuration, Table) {
    const DurationCase& c = GetParam();
    EXPECT_EQ(ToReadableFormat(c.seconds, c.showZeroes, c.forceSeconds, DurationSuffixes{}), c.text);
}

// 3725 is 3600 + 2 * 60 + 5; once there are hours, the seconds appear only when forced. Hours do
// not roll over into days, so 90061 gives 25h. Fractions are cut, 59.9 to 59s, and zero or
// negative input shows 1s.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadableDuration,
    ::testing::Values(DurationCase{3725, false, false, "1h 2m"}, DurationCase{3725, false, true, "1h 2m 5s"},
                      DurationCase{90061, false, false, "25h 1m"}, DurationCase{270, false, false, "4m 30s"},
                      DurationCase{240, false, false, "4m"}, DurationCase{240, true, false, "4m 0s"},
                      DurationCase{0, false, false, "1s"}, DurationCase{30, false, false, "30s"},
                      DurationCase{59.9, false, false, "59s"}, DurationCase{-5, false, false, "1s"}));

}  // namespace
}  // namespace rumpus::configs
