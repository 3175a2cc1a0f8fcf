#pragma once
#include <QByteArray>

#include "grid/shown_table.h"

class QMimeData;

namespace worvanta::grid {

// The two forms a copy puts on the clipboard, in UTF-8: tab-separated text,
// one line per row (a field holding a tab, a line break or a leading quote
// is quoted, as spreadsheets read it), and an HTML table, so that a paste
// into a spreadsheet lands in cells. Cells as shown; with a header line of
// the column captions when asked.
struct ClipboardText {
    QByteArray text;
    QByteArray html;
};

ClipboardText clipboardText(const ShownTable& table, bool withHeader, const RowsDone& rowsDone = {});

// The clipboard's data for a copy: both forms as the bytes a paste takes
// (text/plain and text/html), so that neither the hand-over nor a paste
// converts them on the user-interface thread. When the clipboard drops the
// data, a large copy's bytes are freed on a worker thread.
QMimeData* copiedCellsData(ClipboardText copied);

}  // namespace worvanta::grid
