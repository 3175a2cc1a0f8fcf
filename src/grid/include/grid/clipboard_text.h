#pragma once
#include <QString>

#include "grid/shown_table.h"

namespace worvanta::grid {

// The two forms a copy puts on the clipboard: tab-separated text, one line
// per row (a field holding a tab, a line break or a leading quote is quoted,
// as spreadsheets read it), and an HTML table, so that a paste into a
// spreadsheet lands in cells. Cells as shown; with a header line of the
// column captions when asked.
struct ClipboardText {
    QString text;
    QString html;
};

ClipboardText clipboardText(const ShownTable& table, bool withHeader, const RowsDone& rowsDone = {});

}  // namespace worvanta::grid
