// Amount arithmetic, its display text and its integer conversions, with the values a float
// balance can reach: huge, infinite, NaN.
#include "game/meta/wallet/amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rumpus::meta {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Below 1000 the text is the value cut to an integer, so 999.9 reads "999"; from 1000 up it is
// scaled by thousands and rounded to two decimals, so 9999 reads "10.00k".
TEST(AmountTest, ShortTextRoundsToTwoDecimalsWithThePostfixOfItsMagnitude) {
    struct Row {
        double value;
        const char* text;
    };
    // The edges matter most: 999499 still rounds to "999.50k" but 999500 moves on to "1.00M", and
    // 1e48 is past the last postfix. Negative values take no postfix and stop at the int32
    // minimum, as -1e12 shows.
    for (const Row& row : std::vector<Row>{{0, "0"},
                                           {999.9, "999"},
                                           {-5, "-5"},
                                           {-1e12, "-2147483648"},
                                           {1000, "1.00k"},
                                           {1234, "1.23k"},
                                           {9999, "10.00k"},
                                           {999499, "999.50k"},
                                           {999500, "1.00M"},
                                           {123456789, "123.46M"},
                                           {1e45, "1.00Gg"},
                                           {1e48, "Infinity"},
                                           {std::numeric_limits<double>::max(), "Infinity"},
                                           {kInf, "Infinity"},
                                           {-kInf, "-2147483648"},
                                           {kNaN, "0"}}) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(Amount(row.value).ToString(), row.text);
    }
}

TEST(AmountTest, IntegerConversionTruncatesAndSaturates) {
    struct Row {
        double value;
        int32_t expected;
    };
    // 2147483647.5 reaches the maximum by truncation, 3e9 by saturation. The minimum is written as
    // -2147483647 - 1 because 2147483648 alone does not fit a 32-bit int.
    for (const Row& row : std::vector<Row>{{2.9, 2},
                                           {-2.9, -2},
                                           {2147483647.5, 2147483647},
                                           {3e9, 2147483647},
                                           {-3e9, -2147483647 - 1},
                                           {kInf, 2147483647},
                                           {-kInf, -2147483647 - 1},
                                           {kNaN, 0}}) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(Amount(row.value).ToInt(), row.expected);
        // The member and the free function must agree on every row.
        EXPECT_EQ(SaturatingToInt(row.value), row.expected);
    }
}

TEST(AmountTest, ArithmeticOnFiniteAmountsStaysFiniteAndNaNReadsAsZero) {
    const double max = std::numeric_limits<double>::max();
    // Plain double addition would give infinity here; a result that overflows from finite operands
    // is held at the largest double instead.
    EXPECT_EQ((Amount(max) + Amount(max)).Value(), max);
    EXPECT_EQ((Amount(-max) - Amount(max)).Value(), -max);
    EXPECT_EQ((Amount(max) * 10.0).Value(), max);
    // Division by zero follows the same two rules: 1 / 0 would be infinite and becomes the
    // maximum, 0 / 0 would be NaN and becomes 0.
    EXPECT_EQ((Amount(1) / 0.0).Value(), max);
    EXPECT_EQ((Amount(0) / 0.0).Value(), 0.0);
    EXPECT_EQ(Amount(kNaN).Value(), 0.0);
    // An infinite amount is kept as such, so that the wallet can refuse it.
    EXPECT_FALSE((Amount(kInf) + Amount(1)).IsFinite());
    EXPECT_EQ((Amount(40) * 2.0 + Amount(40)).Value(), 120.0);
}

TEST(AmountTest, ComparesByValue) {
    EXPECT_TRUE(Amount(5) <= Amount(5.0));
    EXPECT_TRUE(Amount(5) >= Amount(5.0));
    // This fails if the comparison ever goes through the integer conversion, which would turn both
    // sides into 5.
    EXPECT_FALSE(Amount(5.5) <= Amount(5));
    EXPECT_TRUE(Amount(5).Equals(Amount(5.0)));
    EXPECT_FALSE(Amount(5).Equals(Amount(6)));
    EXPECT_EQ(Amount(-1).CompareTo(Amount(1)), -1);
    // 0.0 and -0.0 compare equal but differ in their bits, so a hash of the raw bits would break
    // the rule that equal amounts hash alike.
    EXPECT_EQ(Amount(0.0).Hash(), Amount(-0.0).Hash());
}

}  // namespace
}  // namespace rumpus::meta
