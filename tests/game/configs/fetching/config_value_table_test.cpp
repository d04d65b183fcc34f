/*
 * Checks the two pieces that multi-key configs rest on: joining several bracketed lists into one,
 * and a table that finds keys whatever their letter case. The table supplies values by prefix in
 * insertion order, and the join turns such values into a single list.
 */
#include "game/configs/fetching/config_value_table.h"

#include <gtest/gtest.h>

namespace rumpus::configs {
namespace {

struct JoinCase {
    std::vector<std::string> values;
    const char* joined;  // nullptr: an error
};

class MultiKeyJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(MultiKeyJoin, JoinsBracketedListsAndSkipsEmptyOnes) {
    const JoinCase& c = GetParam();
    if (c.joined == nullptr) {
        EXPECT_THROW(JoinMultiConfig(c.values), ConfigFormatError);
    } else {
        EXPECT_EQ(JoinMultiConfig(c.values), c.joined);
    }
}

// Blank values and empty lists leave no stray comma: "[3]", "[ ]" and "[]" give "[3]". Space
// around the brackets is trimmed. No values at all give "[]", but a value that is not a complete
// bracketed list, such as "5" or "[", is an error.
INSTANTIATE_TEST_SUITE_P(
    Table, MultiKeyJoin,
    ::testing::Values(JoinCase{{"[1,2]", "[3]"}, "[1,2,3]"}, JoinCase{{"[1,2]", "   ", "[3]"}, "[1,2,3]"},
                      JoinCase{{}, "[]"}, JoinCase{{"[]", "[3]"}, "[3]"},
                      JoinCase{{"[3]", "[ ]", "[]"}, "[3]"},
                      JoinCase{{" \r\n[ {\"a\":1} ]\r\n", "[{\"a\":2}]"}, "[{\"a\":1},{\"a\":2}]"},
                      JoinCase{{"5"}, nullptr}, JoinCase{{"[1,2]", "{\"a\":1}"}, nullptr},
                      JoinCase{{"["}, nullptr}));

TEST(ConfigValueTable, KeysIgnoreCaseAndKeepTheirPlace) {
    ConfigValueTable table;
    table.Set("level_b", "[1,2]", "packaged");
    table.Set("Shop", "{}", "packaged");
    table.Set("level_a", "[3]", "packaged");
    // Same key as "Shop" in other letters, so it overwrites both value and source instead of
    // adding an entry.
    table.Set("SHOP", "{\"LevelToShow\":2}", "remote");
    table.Set("LEVEL_B", "[9]", "remote");

    ASSERT_NE(table.Find("shop"), nullptr);
    EXPECT_EQ(table.Find("shop")->value, "{\"LevelToShow\":2}");
    EXPECT_EQ(table.Find("shop")->source, "remote");
    // "LEVEL_B" replaced the first entry in place, so "[9]" still comes before "[3]". The prefix
    // ignores letter case as well.
    EXPECT_EQ(table.ValuesWithPrefix("Level_"), (std::vector<std::string>{"[9]", "[3]"}));
    EXPECT_EQ(table.SortedKeys(), (std::vector<std::string>{"level_a", "level_b", "shop"}));
}

}  // namespace
}  // namespace rumpus::configs
