// Any text read as the localization table: no crash, rows keep the reader's promises, and the table
// loads from it.
#include <cstdlib>
#include <string>

#include "engine/log/log.h"
#include "game/configs/localization/csv_reader.h"
#include "game/configs/localization/localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (engine::Log::ClearSinks(), true);
    (void)silenced;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto table = rumpus::configs::CsvReader().Read(text);
    int previousLine = 0;
    for (const auto& row : table.rows) {
        // A row is never empty and never ends with an empty cell; rows come in line order.
        if (row.cells.empty() || row.cells.back().empty() || row.line <= previousLine) std::abort();
        previousLine = row.line;
    }
    for (const auto& problem : table.problems) {
        if (problem.line < 1) std::abort();
    }
    rumpus::configs::Localization l10n;
    l10n.Load(text, rumpus::configs::SystemLanguage::English, {});
    if (!table.rows.empty() && table.rows.front().cells.size() > 0)
        l10n.Localize(table.rows.front().cells.front());
    return 0;
}
