#include <QSaveFile>
#include <string>
#include <string_view>

#include "common/app_error.h"
#include "common/operation_cancelled.h"
#include "grid/table_export.h"

#include "quoted_field.h"

namespace worvanta::grid {
namespace {

constexpr std::size_t kRowsPerReport = 4096;
constexpr std::size_t kFlushAt = 1u << 20;

bool needsQuotes(std::string_view value) {
    if (value.empty()) return false;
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

std::string_view typedValue(const GridColumn& column, std::string_view raw) {
    if (column.kind == pg::FieldKind::Boolean) {
        if (raw == "t") return "true";
        if (raw == "f") return "false";
    }
    return raw;
}

// The file is written beside its place and takes it only when complete: a
// failed or cancelled export leaves an earlier file of that name as it was.
class CsvFile {
public:
    explicit CsvFile(const QString& fileName) : file_(fileName) {
        if (!file_.open(QIODevice::WriteOnly))
            throw AppError("Fisierul " + fileName.toStdString() +
                           " nu poate fi scris: " + file_.errorString().toStdString());
        buffer_.reserve(kFlushAt + 64 * 1024);
    }
    CsvFile(const CsvFile&) = delete;
    CsvFile& operator=(const CsvFile&) = delete;

    std::string& buffer() { return buffer_; }
    void flushIfFull() {
        if (buffer_.size() >= kFlushAt) flush();
    }
    void finish() {
        flush();
        if (!file_.commit()) fail();
    }

private:
    void flush() {
        if (file_.write(buffer_.data(), static_cast<qint64>(buffer_.size())) != static_cast<qint64>(buffer_.size()))
            fail();
        buffer_.clear();
    }
    [[noreturn]] void fail() {
        throw AppError("Fisierul " + file_.fileName().toStdString() +
                       " nu a putut fi scris in intregime: " + file_.errorString().toStdString());
    }

    QSaveFile file_;
    std::string buffer_;
};

}  // namespace

ExportFormat exportFormatOf(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ? ExportFormat::Xlsx : ExportFormat::Csv;
}

void writeCsv(const ShownTable& table, const QString& fileName, const RowsDone& rowsDone) {
    CsvFile file(fileName);
    std::string& out = file.buffer();
    out.append("\xEF\xBB\xBF");
    const std::size_t columns = table.columns.size();
    for (std::size_t c = 0; c < columns; ++c) {
        if (c > 0) out.push_back(',');
        appendField(out, table.column(c).field);
    }
    out.append("\r\n");
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        if (rowsDone && r % kRowsPerReport == 0 && r > 0 && !rowsDone(r))
            throw OperationCancelled("Exportul a fost anulat; fisierul nu a fost scris.");
        const int row = table.rows[r];
        for (std::size_t c = 0; c < columns; ++c) {
            if (c > 0) out.push_back(',');
            const int column = table.columns[c];
            if (!table.source->isNull(row, column))
                appendField(out, typedValue(table.column(c), table.source->raw(row, column)));
        }
        out.append("\r\n");
        file.flushIfFull();
    }
    file.finish();
}

void exportTable(const ShownTable& table, const QString& fileName, const RowsDone& rowsDone) {
    if (exportFormatOf(fileName) == ExportFormat::Xlsx) {
        writeXlsx(table, fileName, rowsDone);
    } else {
        writeCsv(table, fileName, rowsDone);
    }
}

}  // namespace worvanta::grid
