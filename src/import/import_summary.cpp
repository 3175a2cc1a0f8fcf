/*
 * Counts what an import sent and stored and words the summary line. rowsSent walks the sheet's
 * stored rows, rowsStored parses the insert function's single result value, and importSummaryText
 * joins both with locale-formatted numbers.
 */
#include "import/import_summary.h"

#include <QLocale>
#include <charconv>
#include <string_view>

#include "engine/csv_layout.h"
#include "engine/sheet.h"
#include "pg/command.h"

namespace worvanta::import {

std::size_t rowsSent(const engine::Sheet& sheet, const engine::CsvLayout& layout) {
    std::size_t rows = 0;
    for (std::size_t stored = 0; stored < sheet.storedRowCount(); ++stored) {
        if (sheet.storedRowIndex(stored) == 0) continue;  // the header
        engine::Sheet::RowCells cells = sheet.rowCells(stored);
        engine::Sheet::Cell first;
        // Cells come in column order: the first tells whether any lies in the layout.
        if (cells.next(first) && first.column < layout.columns.size()) ++rows;
    }
    return rows;
}

std::optional<std::uint64_t> rowsStored(const pg::Command& insertCommand) {
    // Any other shape of result, or a closed command, gives no count.
    if (!insertCommand.isOpen() || insertCommand.rowCount() != 1 || insertCommand.columnCount() != 1) {
        return std::nullopt;
    }
    const std::string_view text = insertCommand.value(0, 0);  // null reads as empty
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // from_chars must consume the whole text: "12a", a sign, or an empty null value all give
    // nullopt.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return count;
}

QString importSummaryText(std::size_t sent, std::optional<std::uint64_t> stored) {
    const QLocale locale;
    QString text = sent == 1 ? QStringLiteral("1 rand trimis")
                             : QStringLiteral("%1 randuri trimise").arg(locale.toString(qulonglong(sent)));
    if (!stored) return text;
    text += *stored == 1 ? QStringLiteral(", 1 salvat")
                         : QStringLiteral(", %1 salvate").arg(locale.toString(qulonglong(*stored)));
    // Returning here also keeps the subtraction below from wrapping.
    if (*stored >= sent) return text;
    const std::uint64_t skipped = sent - *stored;
    // E.g. 2 sent and 1 stored leaves one skipped beside a stored row; 300 sent and 0 stored takes
    // the plural suffix.
    if (skipped == 1) {
        text += *stored == 0 ? QStringLiteral(" (exista deja)") : QStringLiteral(" (celalalt exista deja)");
    } else {
        text += QStringLiteral(" (celelalte existau deja)");
    }
    return text;
}

}  // namespace worvanta::import
