/*
 * Turns a cell's raw text into the text a grid cell shows. Date-time editor columns get an ISO
 * date rewritten as "yyyy-mm-dd hh:mm:ss", booleans become True/False, floats and dates go through
 * the regional form, and other kinds pass through unchanged. Each result points either into raw or
 * into a caller-owned scratch string, so the caller must keep both alive while it uses the view;
 * cellText then cuts the text to the part shownCellPart keeps and marks the cut.
 */
#include "grid/cell_format.h"

#include <algorithm>

#include "common/shown_cell.h"

namespace worvanta::grid {
namespace {

bool isDigits(std::string_view text, std::size_t from, std::size_t count) {
    // Text too short for the range is never digits: for a 3-character text, from 0 and count 4
    // give false before any character is read.
    if (text.size() < from + count) return false;
    return std::all_of(text.begin() + from, text.begin() + from + count, [](char c) { return c >= '0' && c <= '9'; });
}

// yyyy-mm-dd at the start of the text.
bool startsWithIsoDate(std::string_view text) {
    // The size check must come before text[4] and text[7] are read, because the first isDigits
    // call only guarantees 4 characters.
    return isDigits(text, 0, 4) && text.size() >= 10 && text[4] == '-' && isDigits(text, 5, 2) && text[7] == '-' &&
           isDigits(text, 8, 2);
}

// " hh:mm:ss" right after the date.
bool hasIsoTime(std::string_view text) {
    // The size is checked first so that positions 10 to 18 are in bounds; either a space or 'T'
    // may separate the date from the time.
    return text.size() >= 19 && (text[10] == ' ' || text[10] == 'T') && isDigits(text, 11, 2) && text[13] == ':' &&
           isDigits(text, 14, 2) && text[16] == ':' && isDigits(text, 17, 2);
}

}  // namespace

// Returns either raw itself or a 19-character view into buffer. The caller's buffer must outlive
// that view, and the date part is always copied as is.
std::string_view dateTimeEditorText(std::string_view raw, char (&buffer)[20]) {
    if (!startsWithIsoDate(raw)) return raw;
    std::copy_n(raw.begin(), 10, buffer);
    if (hasIsoTime(raw)) {
        buffer[10] = ' ';
        std::copy_n(raw.begin() + 11, 8, buffer + 11);
    } else if (raw.size() == 10) {
        // A bare 10-character date gets midnight appended, so every date-time editor value has the
        // same length.
        std::copy_n(" 00:00:00", 9, buffer + 10);
    } else {
        // A date followed by something that is not a time is shown untouched.
        return raw;
    }
    return std::string_view(buffer, 19);
}

std::string_view shownText(const GridColumn& column, std::string_view raw, const RegionalForm& form,
                           std::string& scratch) {
    if (column.display == ColumnDisplay::DateTimeEditor) {
        char buffer[20];
        const std::string_view shown = dateTimeEditorText(raw, buffer);
        // Comparing data pointers tells whether raw came back unchanged; otherwise the view points
        // into the local buffer and must be copied into scratch before the function returns.
        if (shown.data() == raw.data()) return raw;
        scratch.assign(shown);
        return scratch;
    }
    switch (column.kind) {
        case FieldKind::Boolean:
            // Only the exact strings "t" and "f" are mapped; any other boolean text shows as it
            // is.
            if (raw == "t") return "True";
            if (raw == "f") return "False";
            return raw;
        case FieldKind::Float:
            // The regional form writes into scratch on success; on failure the raw text is shown.
            return form.number(raw, scratch) ? std::string_view(scratch) : raw;
        case FieldKind::Date:
        case FieldKind::DateTime:
            return form.dateTime(raw, scratch) ? std::string_view(scratch) : raw;
        case FieldKind::Integer:
        case FieldKind::BigInt:
        case FieldKind::Text:
        case FieldKind::Memo:
            return raw;
    }
    // A kind value outside the listed cases falls back to the raw text.
    return raw;
}

QString cellText(const GridColumn& column, std::string_view raw, bool isNull, const RegionalForm& form) {
    if (isNull) return {};
    // Both whole and shown may point into scratch, so it has to live until the QString is built.
    std::string scratch;
    const std::string_view whole = shownText(column, raw, form, scratch);
    const std::string_view shown = shownCellPart(whole);
    QString text = QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
    if (shown.size() < whole.size()) text += QChar(0x2026);  // the rest is not shown
    return text;
}

}  // namespace worvanta::grid
