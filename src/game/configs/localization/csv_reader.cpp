/*
 * Parses CSV in three stages: the text is cut into physical lines, lines are joined while a quote
 * is open, and each joined line is cut into cells. Counting quotes decides where a row ends,
 * before any cell is looked at. Rows and problems both carry the physical line number they started
 * on, so messages match what an editor shows.
 */
#include "game/configs/localization/csv_reader.h"

#include <algorithm>

namespace rumpus::configs {

namespace {

struct PhysicalLine {
    std::string_view text;
    int number;
};

std::vector<PhysicalLine> SplitLines(std::string_view text) {
    std::vector<PhysicalLine> lines;
    int number = 1;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back({text.substr(start, i - start), number++});
        // Steps over the LF of a CR LF pair, which would otherwise count as a second, empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text that ends in a line break leaves nothing here, so no extra empty line is added.
    if (start < text.size()) lines.push_back({text.substr(start), number});
    return lines;
}

}  // namespace

CsvTable CsvReader::Read(std::string_view text) const {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const auto lines = SplitLines(text);
    const char quote = config_.QuotationMark;
    CsvTable table;
    size_t next = 0;
    while (next < lines.size()) {
        const PhysicalLine& first = lines[next];
        std::string logical(first.text);
        // An odd count means a quote is still open. A doubled quote adds two and leaves the parity
        // alone, so "a""b" has four quotes and is complete on its own line.
        size_t quotes = std::count(first.text.begin(), first.text.end(), quote);
        size_t last = next;
        while (quotes % 2 == 1 && last + 1 < lines.size()) {
            ++last;
            // Whatever line end the text used, a break inside a cell becomes a single LF.
            logical += '\n';
            logical.append(lines[last].text);
            quotes += std::count(lines[last].text.begin(), lines[last].text.end(), quote);
        }
        if (quotes % 2 == 1) {
            // The quote never closes: only this line is lost, the lines after it are read again as rows.
            table.problems.push_back(
                {first.number, "a quoted cell is not closed before the end of the text; row skipped"});
            ++next;
            continue;
        }
        next = last + 1;
        if (logical.empty()) continue;
        // Trailing empty cells are dropped next, so a,,b,, keeps three cells and a row of
        // delimiters alone vanishes. Rows can therefore be shorter than the header, and readers
        // must check the size before indexing.
        auto cells = ReadCells(logical);
        while (!cells.empty() && cells.back().empty()) cells.pop_back();
        if (!cells.empty()) table.rows.push_back({first.number, std::move(cells)});
    }
    return table;
}

std::vector<std::string> CsvReader::ReadCells(std::string_view line) const {
    const char quote = config_.QuotationMark;
    const char delimiter = config_.Delimiter;
    std::vector<std::string> cells;
    size_t pos = 0;
    while (true) {
        std::string cell;
        // Tells "a" from "a,": a delimiter forces another pass, which at the end of the line
        // yields one last empty cell.
        bool delimiterFollows = false;
        if (pos < line.size() && line[pos] == quote) {
            ++pos;
            // Runs to a quote that is followed by the delimiter or the line end; a quote followed by any
            // other character stands for that character. Without a closing quote the cell ends with the line.
            while (pos < line.size()) {
                if (line[pos] != quote) {
                    cell += line[pos++];
                    continue;
                }
                if (pos + 1 == line.size()) {
                    ++pos;
                    break;
                }
                if (line[pos + 1] == delimiter) {
                    pos += 2;
                    delimiterFollows = true;
                    break;
                }
                // The line-end check above guarantees that this next character exists. For "a""b"
                // the second quote of the pair is added here and both are passed over, giving a"b.
                cell += line[pos + 1];
                pos += 2;
            }
        } else {
            const size_t end = line.find(delimiter, pos);
            if (end == std::string_view::npos) {
                cell.assign(line.substr(pos));
                pos = line.size();
            } else {
                cell.assign(line.substr(pos, end - pos));
                pos = end + 1;
                delimiterFollows = true;
            }
        }
        cells.push_back(std::move(cell));
        if (!delimiterFollows) break;
    }
    return cells;
}

}  // namespace rumpus::configs
