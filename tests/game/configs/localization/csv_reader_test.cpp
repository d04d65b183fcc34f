/*
 * Feeds short texts to CsvReader and compares the cells it returns and the line numbers of the
 * problems it reports. Most of the behaviour sits in one table of cases; a separate test covers
 * the line number kept with each row and a different delimiter.
 */
#include "game/configs/localization/csv_reader.h"

#include <gtest/gtest.h>

namespace rumpus::configs {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Leaves out the line numbers, so that a whole table compares with a plain nested list.
Rows Cells(const CsvTable& table) {
    Rows rows;
    for (const auto& row : table.rows) rows.push_back(row.cells);
    return rows;
}

struct CsvCase {
    const char* name;
    const char* text;
    Rows rows;
    // Line numbers count from 1.
    std::vector<int> problemLines;
};

class CsvRead : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvRead, Table) {
    const CsvCase& c = GetParam();
    const CsvTable table = CsvReader().Read(c.text);
    EXPECT_EQ(Cells(table), c.rows);
    std::vector<int> lines;
    for (const auto& problem : table.problems) lines.push_back(problem.line);
    EXPECT_EQ(lines, c.problemLines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRead,
    ::testing::Values(
        CsvCase{"plain", "Key,English\nhello,Hello", {{"Key", "English"}, {"hello", "Hello"}}, {}},
        CsvCase{"doubled quotes", "k,\"say \"\"hi\"\"\"", {{"k", "say \"hi\""}}, {}},
        CsvCase{"embedded comma", "k,\"a, b\",c", {{"k", "a, b", "c"}}, {}},
        CsvCase{"embedded newline",
                "k,\"two\r\nlines\",x\nnext,row",
                {{"k", "two\nlines", "x"}, {"next", "row"}},
                {}},
        CsvCase{"byte-order mark", "\xEF\xBB\xBFKey,English\r\n", {{"Key", "English"}}, {}},
        CsvCase{"CR LF", "Key,English\r\na,b\r\n", {{"Key", "English"}, {"a", "b"}}, {}},
        CsvCase{"CR alone", "Key,English\ra,b\r", {{"Key", "English"}, {"a", "b"}}, {}},
        CsvCase{"blank lines", "\n\na,b\n\n,,\n", {{"a", "b"}}, {}},
        CsvCase{"trailing empty cells dropped", "a,b,,\n", {{"a", "b"}}, {}},
        CsvCase{"middle empty cell kept", "a,,c\n", {{"a", "", "c"}}, {}},
        CsvCase{"quote then other character", "k,\"ab\"c\"d\",e", {{"k", "abcd", "e"}}, {}},
        CsvCase{
            "quoted cell without closing quote ends with the line", "k,\"a\"b\"c\"d", {{"k", "abcd"}}, {}},
        CsvCase{"empty quoted cell", "k,\"\",x", {{"k", "", "x"}}, {}},
        CsvCase{"unbalanced quote skips its line only",
                "Key,English\nbad,\"oops\ngood,Fine\n",
                {{"Key", "English"}, {"good", "Fine"}},
                {2}},
        CsvCase{"unbalanced quote at the end", "a,b\nc,\"", {{"a", "b"}}, {2}}),
    [](const ::testing::TestParamInfo<CsvCase>& info) {
        std::string name = info.param.name;
        // gtest allows only letters, digits and underscores in case names, so the dash and space
        // of "byte-order mark" become underscores.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(CsvReader, RowsKnowTheirFirstLineAndOtherDelimitersWork) {
    CsvConfig config;
    config.Delimiter = ';';
    const CsvTable table = CsvReader(config).Read("a;\"x\ny\"\nb;c,d");
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].line, 1);
    EXPECT_EQ(table.rows[1].line, 3);
    EXPECT_EQ(table.rows[1].cells, (std::vector<std::string>{"b", "c,d"}));
}

}  // namespace
}  // namespace rumpus::configs
