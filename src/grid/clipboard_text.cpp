/*
 * Builds the two clipboard forms of a shown table, tab-separated text and an HTML table, from the
 * same shownText values the grid displays. appendForm walks the optional header and then the rows,
 * calling a per-cell and a per-row-end callback. Every kRowsPerReport rows it asks keepGoing
 * whether to continue and throws OperationCancelled when told to stop. The text form is built and
 * turned into bytes inside its own scope, so its string is freed before the HTML pass starts.
 * Progress counts both passes: the HTML pass reports rows plus its own count.
 */
#include "grid/clipboard_text.h"

#include <string>
#include <string_view>

#include "common/operation_cancelled.h"
#include "grid/cell_format.h"

#include "quoted_field.h"

namespace worvanta::grid {
namespace {

// The number of rows between progress checks.
constexpr std::size_t kRowsPerReport = 4096;

void appendTabField(std::string& out, std::string_view value) {
    // A field is quoted when it holds a tab, CR or LF, or when it starts with a double quote;
    // everything else is copied verbatim.
    const bool quote = value.find_first_of("\t\r\n") != std::string_view::npos || (!value.empty() && value[0] == '"');
    if (!quote) {
        out.append(value);
        return;
    }
    appendQuotedField(out, value);
}

// Escapes the four characters that are special in HTML and turns LF into a line break. CR is
// dropped, so CRLF yields a single break.
void appendHtmlEscaped(std::string& out, std::string_view value) {
    for (char c : value) {
        switch (c) {
            case '&':
                out.append("&amp;");
                break;
            case '<':
                out.append("&lt;");
                break;
            case '>':
                out.append("&gt;");
                break;
            case '"':
                out.append("&quot;");
                break;
            case '\n':
                out.append("<br>");
                break;
            case '\r':
                break;
            default:
                out.push_back(c);
        }
    }
}

QByteArray bytesOf(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

// One pass over the rows for one of the two forms; they are built one after
// the other so that only one of them is held twice (as built and as the
// clipboard's bytes) at a time.
template <class AppendCell, class AppendRowEnd>
void appendForm(const ShownTable& table, std::string& out, bool withHeader, AppendCell appendCell,
                AppendRowEnd appendRowEnd, const std::function<bool(std::size_t)>& keepGoing) {
    const std::size_t columns = table.columns.size();
    if (withHeader) {
        // The header row carries the field names with the header flag set, which the HTML form
        // uses to emit th cells.
        for (std::size_t c = 0; c < columns; ++c) appendCell(out, c, table.column(c).field, true);
        appendRowEnd(out, true);
    }
    std::string scratch;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // No check is made at row 0; the first one comes at row 4096, then at every 4096 rows
        // after it.
        if (r % kRowsPerReport == 0 && r > 0 && !keepGoing(r)) throw OperationCancelled("Copierea a fost anulata.");
        const int row = table.rows[r];
        for (std::size_t c = 0; c < columns; ++c) {
            const int column = table.columns[c];
            // A null cell gives an empty view, so in both forms it looks like empty text. scratch
            // is reused for each cell, which works because each value is appended before the next
            // shownText call overwrites it.
            const std::string_view shown =
                table.source->isNull(row, column)
                    ? std::string_view()
                    : shownText(table.column(c), table.source->raw(row, column), table.form, scratch);
            appendCell(out, c, shown, false);
        }
        appendRowEnd(out, false);
    }
}

}  // namespace

ClipboardText clipboardText(const ShownTable& table, bool withHeader, const RowsDone& rowsDone) {
    const std::size_t rows = table.rows.size();
    ClipboardText copied;
    {
        std::string text;
        // About a dozen bytes a cell, so that a million rows grow the text only a few times.
        text.reserve(rows * table.columns.size() * 12);
        appendForm(
            table, text, withHeader,
            [](std::string& out, std::size_t column, std::string_view value, bool) {
                // A tab goes before every column but the first, so no row ends with a tab.
                if (column > 0) out.push_back('\t');
                appendTabField(out, value);
            },
            [](std::string& out, bool) { out.push_back('\n'); },
            [&](std::size_t done) { return !rowsDone || rowsDone(done); });
        // The scope ends here and frees text, so only the bytes of the text form stay held while
        // the HTML is built.
        copied.text = bytesOf(text);
    }
    std::string html("<html><head><meta charset=\"utf-8\"></head><body><table>\n");
    // HTML needs about twice the room per cell because of the cell tags.
    html.reserve(rows * table.columns.size() * 24);
    appendForm(
        table, html, withHeader,
        [](std::string& out, std::size_t column, std::string_view value, bool header) {
            if (column == 0) out.append("<tr>");
            out.append(header ? "<th>" : "<td>");
            appendHtmlEscaped(out, value);
            out.append(header ? "</th>" : "</td>");
        },
        [](std::string& out, bool) { out.append("</tr>\n"); },
        [&](std::size_t done) { return !rowsDone || rowsDone(rows + done); });
    html.append("</table></body></html>\n");
    copied.html = bytesOf(html);
    return copied;
}

}  // namespace worvanta::grid
