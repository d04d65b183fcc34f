#pragma once
// Reads CSV text into rows of cells. Quoted cells may hold the delimiter, line breaks and doubled quotes;
// CR, LF and CR LF all end a line; a leading UTF-8 byte-order mark is ignored. A row whose quote never
// closes is reported with its line number and skipped, and reading goes on with the next line.
#include <string>
#include <string_view>
#include <vector>

namespace rumpus::configs {

struct CsvConfig {
    char Delimiter = ',';
    std::string NewLineMark = "\r\n";  // the line end the table is written with; reading accepts any
    char QuotationMark = '"';

    static CsvConfig Default() { return CsvConfig{}; }
};

struct CsvRow {
    int line = 0;  // 1-based number of the row's first physical line
    std::vector<std::string> cells;
};

struct CsvProblem {
    int line = 0;
    std::string message;
};

struct CsvTable {
    std::vector<CsvRow> rows;
    std::vector<CsvProblem> problems;
};

class CsvReader {
  public:
    explicit CsvReader(CsvConfig config = CsvConfig::Default()) : config_(std::move(config)) {}

    CsvTable Read(std::string_view text) const;

  private:
    std::vector<std::string> ReadCells(std::string_view line) const;

    CsvConfig config_;
};

}  // namespace rumpus::configs
