/*
 * Shared helpers for the grid's tests: a reference style sheet to build grids with, a click on a
 * cell as the user makes it, and reads of the clipboard's text and HTML after a copy. The helpers
 * keep no state of their own, and clickCell needs a grid that has columns and a source.
 */
#pragma once
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTableView>
#include <QTest>

#include "grid/data_grid.h"
#include "grid/grid_model.h"
#include "grid/grid_table_view.h"
#include "memory_row_source.h"

namespace worvanta::grid::testing {

// The style sheet of the reference database, as far as the grid's tests look.
inline ui::GridStyleSheet referenceStyleSheet() {
    ui::GridStyleSheet sheet;
    sheet.background = {"cxStyle1", 0xFFFBF0, {}, {}, "", 0};
    sheet.content = {"cxStyle2", 0xD9EAF7, 0x000000, false, "", 0};
    sheet.contentEven = {"cxStyle3", 0xD9EAF7, 0x000000, {}, "", 0};
    sheet.contentOdd = {"cxStyle4", 0xEAF3FB, 0x000000, {}, "", 0};
    sheet.filterBox = {"cxStyle5", 0xFFFFE1, 0x000000, {}, "", 0};
    sheet.header = {"cxStyle9", 0x316AC5, 0xFFFFFF, true, "", 0};
    sheet.inactive = {"cxStyle10", 0xA4C4EB, {}, {}, "", 0};
    sheet.indicator = {"cxStyle12", 0xA4C4EB, {}, {}, "", 0};
    sheet.selection = {"cxStyle14", 0x316AC5, 0xFFFFFF, {}, "", 0};
    return sheet;
}

// Mouse clicks on a grid's cells, as the user makes them.
inline void clickCell(DataGrid& grid, int row, int column, Qt::KeyboardModifiers modifiers = {}) {
    QTableView* view = grid.tableView();
    const QModelIndex cell = grid.model()->index(row, column);
    // Scrolling first brings the cell into view, so its visual rectangle lies inside the viewport
    // and the click at its center lands on it.
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(cell).center());
}

inline QString clipboardText() {
    // The clipboard may hold no data; then an empty string comes back instead of a null
    // dereference.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data ? data->text() : QString();
}

inline QString clipboardHtml() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data ? data->html() : QString();
}

}  // namespace worvanta::grid::testing
