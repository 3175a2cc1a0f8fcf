/*
 * Writes a shown table as CSV through an ExportTarget and chooses CSV or XLSX by the file's
 * extension. It also builds the summary text and the suggested file name. writeCsv reports the
 * Rows phase, writes a header of field names and then one CRLF-ended line per row, and hands its
 * buffer to the target each time it reaches about a megabyte. It checks progress every
 * kRowsPerReport rows and once more after the last row; a stop throws OperationCancelled before
 * commit, so the target is committed only after that final check passes. Values are written raw
 * rather than in regional form, except booleans.
 */
#include <QDate>
#include <QDir>
#include <QLocale>
#include <string>
#include <string_view>

#include "common/app_error.h"
#include "common/operation_cancelled.h"
#include "grid/table_export.h"

#include "export_phases.h"
#include "export_target.h"
#include "quoted_field.h"

namespace worvanta::grid {
namespace {

constexpr std::size_t kRowsPerReport = 4096;
// The flush threshold is 1 MiB; the reserve adds 64 KiB of slack because a whole row is appended
// before the size is checked.
constexpr std::size_t kFlushAt = 1u << 20;

bool needsQuotes(std::string_view value) {
    // An empty value is never quoted, so null and empty cells both leave nothing between the
    // commas.
    if (value.empty()) return false;
    // Leading or trailing spaces and tabs force quotes so that they survive in the field.
    if (value.front() == ' ' || value.back() == ' ' || value.front() == '\t' || value.back() == '\t') return true;
    for (char c : value) {
        if (c == ',' || c == '"' || c == '\n' || c == '\r') return true;
    }
    return false;
}

void appendField(std::string& out, std::string_view value) {
    if (!needsQuotes(value)) {
        out.append(value);
        return;
    }
    appendQuotedField(out, value);
}

// Numbers and dates keep their source text, unlike in shownText; only "t" and "f" become true and
// false.
std::string_view typedValue(const GridColumn& column, std::string_view raw) {
    if (column.kind == FieldKind::Boolean) {
        if (raw == "t") return "true";
        if (raw == "f") return "false";
    }
    return raw;
}

bool cancelRequested(const ExportProgress& progress) {
    // Without the callback, cancellation is never requested.
    return progress.cancelRequested && progress.cancelRequested();
}

}  // namespace

void reportPhase(const ExportProgress& progress, ExportPhase phase, const ExportTarget& target) {
    if (progress.phaseStarted) progress.phaseStarted(phase, target.partFile());
}

// Both callbacks are optional: the rows go on unless rowsDone returns false or a cancel has been
// requested.
bool rowsMayGoOn(const ExportProgress& progress, std::size_t rows) {
    if (progress.rowsDone && !progress.rowsDone(rows)) return false;
    return !cancelRequested(progress);
}

ExportFormat exportFormatOf(const QString& fileName) {
    // The extension match ignores case; any other name, even one without an extension, gets CSV.
    return fileName.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? ExportFormat::Xlsx : ExportFormat::Csv;
}

void writeCsv(const ShownTable& table, const QString& fileName, const ExportProgress& progress) {
    ExportTarget target(fileName);
    reportPhase(progress, ExportPhase::Rows, target);
    std::string out;
    out.reserve(kFlushAt + 64 * 1024);
    out.append("\xEF\xBB\xBF");
    const std::size_t columns = table.columns.size();
    for (std::size_t c = 0; c < columns; ++c) {
        if (c > 0) out.push_back(',');
        appendField(out, table.column(c).field);
    }
    out.append("\r\n");
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        if (r % kRowsPerReport == 0 && r > 0 && !rowsMayGoOn(progress, r))
            throw OperationCancelled(target.cancelledMessage());
        const int row = table.rows[r];
        for (std::size_t c = 0; c < columns; ++c) {
            if (c > 0) out.push_back(',');
            const int column = table.columns[c];
            // A null cell writes nothing, leaving only its separator.
            if (!table.source->isNull(row, column))
                appendField(out, typedValue(table.column(c), table.source->raw(row, column)));
        }
        out.append("\r\n");
        // The buffer is flushed only at row ends, so each write holds whole lines.
        if (out.size() >= kFlushAt) {
            target.write(out.data(), out.size());
            out.clear();
        }
    }
    target.write(out.data(), out.size());
    // This last check also covers the rows after the final 4096-row mark; if it stops the export,
    // nothing is committed.
    if (!rowsMayGoOn(progress, table.rows.size())) throw OperationCancelled(target.cancelledMessage());
    target.commit();
}

void exportTable(const ShownTable& table, const QString& fileName, const ExportProgress& progress) {
    if (exportFormatOf(fileName) == ExportFormat::Xlsx) {
        writeXlsx(table, fileName, progress);
    } else {
        writeCsv(table, fileName, progress);
    }
}

QString exportSummaryText(std::size_t rows, const QString& fileName) {
    const QString file = QDir::toNativeSeparators(fileName);
    // Exactly one row takes the singular wording; every other count, including zero, is grouped by
    // the current locale.
    if (rows == 1) return QStringLiteral("1 rand exportat in %1").arg(file);
    return QStringLiteral("%1 randuri exportate in %2").arg(QLocale().toString(qulonglong(rows)), file);
}

QString suggestedExportName(const QString& caption, const QDate& day, ExportFormat format) {
    QString name = caption.trimmed();
    // What Windows refuses in a file name, and the controls.
    for (QChar& c : name) {
        // Control characters and the listed characters are each replaced by a dash.
        if (c < QLatin1Char(' ') || QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('-');
    }
    // A caption that is empty after trimming falls back to a fixed name.
    if (name.isEmpty()) name = QStringLiteral("grila");
    const QString extension = format == ExportFormat::Xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv");
    // For example, caption "Orders" in CSV form gives "Orders" followed by the day as yyyy-MM-dd
    // and ".csv".
    return QStringLiteral("%1 %2.%3").arg(name, day.toString(QStringLiteral("yyyy-MM-dd")), extension);
}


}  // namespace worvanta::grid
