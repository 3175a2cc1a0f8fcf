// The one place that speaks to the workbook library.
#include <xlsxwriter.h>

#include <QString>
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "common/app_error.h"
#include "common/operation_cancelled.h"
#include "os/c_numeric_locale.h"
#include "grid/table_export.h"

#include "export_phases.h"
#include "export_target.h"

namespace worvanta::grid {
namespace {

// Progress is reported, and a cancel looked for, once per this many data rows.
constexpr std::size_t kRowsPerReport = 4096;
constexpr std::size_t kMostDataRows = LXW_ROW_MAX - 1;  // one row is the header
// Numbers with more significant digits than this are written as text, so the cell keeps every
// digit the server sent.
constexpr std::size_t kMostDoubleDigits = 15;

// False when the text is too short to hold count characters from from, so callers can index those
// places afterwards.
bool digitsAt(std::string_view text, std::size_t from, std::size_t count) {
    if (text.size() < from + count) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                       text.begin() + static_cast<std::ptrdiff_t>(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the digits as a decimal number; callers check them with digitsAt first.
int numberAt(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// A number a double holds exactly as written: at most 15 significant digits.
bool readNumber(std::string_view raw, double& value) {
    // The sign and any exponent are left out of the digit count. Leading zeros never count;
    // trailing zeros count only when there is no decimal point, so "0.1500" has 2 significant
    // digits but "1500" has 4. Any other character, such as the letters of NaN, sends the value to
    // text.
    std::string_view digits = raw;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    digits = digits.substr(0, digits.find_first_of("eE"));
    std::string significant;
    for (char c : digits) {
        if (c == '.') continue;
        if (c < '0' || c > '9') return false;
        if (!significant.empty() || c != '0') significant.push_back(c);
    }
    if (digits.find('.') != std::string_view::npos) {
        while (!significant.empty() && significant.back() == '0') significant.pop_back();
    }
    if (significant.size() > kMostDoubleDigits) return false;
    // from_chars takes no leading '+', and it must consume the whole text, exponent included.
    if (!raw.empty() && raw.front() == '+') raw.remove_prefix(1);
    const auto [end, error] = std::from_chars(raw.data(), raw.data() + raw.size(), value);
    return error == std::errc() && end == raw.data() + raw.size();
}

// The server's ISO form; the zone offset, when there is one, is dropped.
// Years before 1900 have no date in a workbook.
bool readDateTime(std::string_view raw, lxw_datetime& value) {
    if (!digitsAt(raw, 0, 4) || raw.size() < 10 || raw[4] != '-' || !digitsAt(raw, 5, 2) || raw[7] != '-' ||
        !digitsAt(raw, 8, 2))
        return false;
    // Time fields start at zero, so a text of exactly ten characters is a date at midnight.
    value = {numberAt(raw, 0, 4), numberAt(raw, 5, 2), numberAt(raw, 8, 2), 0, 0, 0.0};
    if (value.year < 1900 || value.month < 1 || value.month > 12 || value.day < 1 || value.day > 31) return false;
    if (raw.size() == 10) return true;
    if (raw.size() < 19 || (raw[10] != ' ' && raw[10] != 'T') || !digitsAt(raw, 11, 2) || raw[13] != ':' ||
        !digitsAt(raw, 14, 2) || raw[16] != ':' || !digitsAt(raw, 17, 2))
        return false;
    std::size_t end = 19;
    double fraction = 0;
    // Fraction digits add up with falling weights: ".25" gives 0.2 + 0.05.
    if (end < raw.size() && raw[end] == '.') {
        double scale = 0.1;
        for (++end; end < raw.size() && raw[end] >= '0' && raw[end] <= '9'; ++end, scale /= 10)
            fraction += (raw[end] - '0') * scale;
    }
    // Only a zone sign may follow the seconds; its offset is not read, so the clock time is kept
    // as written.
    if (end < raw.size() && raw[end] != '+' && raw[end] != '-') return false;
    value.hour = numberAt(raw, 11, 2);
    value.min = numberAt(raw, 14, 2);
    value.sec = numberAt(raw, 17, 2) + fraction;
    // The fraction is part of the seconds, so 59.5 passes but 60 does not.
    return value.hour < 24 && value.min < 60 && value.sec < 60;
}

// The library's reasons in the program's own words.
std::string workbookErrorText(lxw_error error) {
    switch (error) {
        case LXW_ERROR_MEMORY_MALLOC_FAILED:
            return "memoria nu ajunge";
        case LXW_ERROR_CREATING_XLSX_FILE:
            return "fisierul nou nu poate fi deschis";
        case LXW_ERROR_CREATING_TMPFILE:
            return "fisierele de lucru din folderul temporar nu pot fi create (folder plin sau inaccesibil)";
        case LXW_ERROR_READING_TMPFILE:
            return "fisierele de lucru din folderul temporar nu pot fi citite";
        default:
            return "eroare la scrierea arhivei (disc plin sau eroare de scriere), cod " +
                   std::to_string(static_cast<int>(error));
    }
}

double columnWidthInCharacters(const GridColumn& column) {
    // A date-time takes 20 characters and a date 11; other columns get the field name's length
    // plus two, held between 10 and 50, so a field named "id" gets 10.
    if (column.kind == FieldKind::DateTime || column.display == ColumnDisplay::DateTimeEditor) return 20;
    if (column.kind == FieldKind::Date) return 11;
    return static_cast<double>(std::clamp<std::size_t>(column.field.size() + 2, 10, 50));
}

// The workbook while it is written. The library writes the file only when
// it is closed; one not finished is let go without writing anything.
class Workbook {
public:
    explicit Workbook(const ExportTarget& target) : target_(target) {
        // The library writes to the target's part file; target.commit moves the result into place
        // afterwards.
        const std::string name = target.partFile().toUtf8().toStdString();
        lxw_workbook_options options{};
        // Rows must then be written in increasing order, as writeXlsx does.
        options.constant_memory = LXW_TRUE;  // rows go to disk as written: a million rows in little memory
        options.use_zip64 = LXW_TRUE;
        book_ = workbook_new_opt(name.c_str(), &options);
        // The library gives no reason for a failed create, so it is reported as a memory failure.
        if (!book_) throw AppError(failure(LXW_ERROR_MEMORY_MALLOC_FAILED));
        sheet_ = workbook_add_worksheet(book_, nullptr);
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        date_ = workbook_add_format(book_);
        format_set_num_format(date_, "yyyy-mm-dd");
        dateTime_ = workbook_add_format(book_);
        format_set_num_format(dateTime_, "yyyy-mm-dd hh:mm:ss");
    }
    ~Workbook() {
        // Freeing without closing writes nothing; close clears book_, so a closed book is not
        // freed again.
        if (book_) lxw_workbook_free(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_worksheet* sheet() const { return sheet_; }
    lxw_format* bold() const { return bold_; }
    lxw_format* date() const { return date_; }
    lxw_format* dateTime() const { return dateTime_; }

    void close() {
        // The library frees the book whether closing succeeds or not, which is why book_ is
        // cleared before the error is thrown.
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        if (error != LXW_NO_ERROR) throw AppError(failure(error));
    }

private:
    // The message names the final file and, through keptText, what became of the file that stood
    // there.
    std::string failure(lxw_error error) const {
        return "Fisierul " + target_.fileName().toStdString() + " nu a putut fi scris: " + workbookErrorText(error) +
               "; " + target_.keptText() + ".";
    }

    // Held by reference: writeXlsx declares the target before the workbook so it outlives it.
    const ExportTarget& target_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* dateTime_ = nullptr;
};

void writeCell(const Workbook& book, lxw_row_t row, lxw_col_t column, const GridColumn& def, std::string_view raw,
               std::string& text) {
    lxw_worksheet* sheet = book.sheet();
    lxw_error error = LXW_NO_ERROR;
    double number = 0;
    lxw_datetime when{};
    const bool dateKind = def.kind == FieldKind::Date || def.kind == FieldKind::DateTime;
    // A value of a number, date or boolean column that does not read as one is written as its
    // server text.
    if ((def.kind == FieldKind::Integer || def.kind == FieldKind::BigInt || def.kind == FieldKind::Float) &&
        readNumber(raw, number)) {
        error = worksheet_write_number(sheet, row, column, number, nullptr);
    } else if (dateKind && readDateTime(raw, when)) {
        const bool withTime = def.kind == FieldKind::DateTime || def.display == ColumnDisplay::DateTimeEditor;
        error = worksheet_write_datetime(sheet, row, column, &when, withTime ? book.dateTime() : book.date());
    } else if (def.kind == FieldKind::Boolean && (raw == "t" || raw == "f")) {
        error = worksheet_write_boolean(sheet, row, column, raw == "t" ? 1 : 0, nullptr);
    } else {
        text.assign(raw);
        error = worksheet_write_string(sheet, row, column, text.c_str(), nullptr);
    }
    // The row named is the sheet row, which counts the header as row 0.
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        throw AppError("Valoarea din coloana " + def.field + ", randul " + std::to_string(row) +
                       ", are mai mult de 32767 caractere, cat primeste o celula Excel; exportati in CSV.");
    if (error != LXW_NO_ERROR)
        throw AppError("Fisierul Excel nu a putut fi scris: " + workbookErrorText(error) + ".");
}

}  // namespace

void writeXlsx(const ShownTable& table, const QString& fileName, const ExportProgress& progress) {
    // Checked before anything touches the disk, so an oversize grid leaves no file behind.
    if (table.rows.size() > kMostDataRows)
        throw AppError("Un fisier Excel primeste cel mult " + std::to_string(kMostDataRows) +
                       " randuri, iar grila are " + std::to_string(table.rows.size()) + "; exportati in CSV.");
    // The library writes numbers with printf: under a regional locale with
    // a decimal comma the workbook would hold "0,75" and no reader opens it.
    const os::CNumericLocaleScope decimalPoint;
    ExportTarget target(fileName);
    // The order matters: the target gives up its own handle before the library opens the same
    // path.
    target.closeForLibrary();
    Workbook book(target);
    reportPhase(progress, ExportPhase::Rows, target);
    lxw_worksheet* sheet = book.sheet();
    // The header row stays in view while scrolling.
    worksheet_freeze_panes(sheet, 1, 0);
    std::string text;
    // The header row holds each field name in bold and sets the column's width.
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        worksheet_set_column(sheet, column, column, columnWidthInCharacters(table.column(c)), nullptr);
        text.assign(table.column(c).field);
        worksheet_write_string(sheet, 0, column, text.c_str(), book.bold());
    }
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // Row 0 is skipped so the first report comes after a full block of rows.
        if (r % kRowsPerReport == 0 && r > 0 && !rowsMayGoOn(progress, r))
            throw OperationCancelled(target.cancelledMessage());
        const int row = table.rows[r];
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const int column = table.columns[c];
            // Null cells are left empty rather than written as empty text.
            if (table.source->isNull(row, column)) continue;
            writeCell(book, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c), table.column(c),
                      table.source->raw(row, column), text);
        }
    }
    // The last chance to cancel before the file is written.
    if (!rowsMayGoOn(progress, table.rows.size())) throw OperationCancelled(target.cancelledMessage());
    // From here the library writes the whole file at once and cannot be
    // stopped: a cancel that comes meanwhile throws the finished file away.
    reportPhase(progress, ExportPhase::File, target);
    book.close();
    // A cancel that arrived during close discards the finished file: commit is never reached.
    if (progress.cancelRequested && progress.cancelRequested()) throw OperationCancelled(target.discardedMessage());
    target.commit();
}

}  // namespace worvanta::grid
