#pragma once
#include <QHeaderView>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTest>

#include "grid/data_grid.h"
#include "grid/grid_model.h"
#include "grid/grid_table_view.h"
#include "grid_fixture.h"

namespace worvanta::grid::testing {

// Six columns, the last ones wide, so that the grid scrolls sideways.
inline GridColumns sixColumns() {
    return {{"code", FieldKind::Text, 60, ColumnDisplay::Default},
            {"amount", FieldKind::Float, 80, ColumnDisplay::Default},
            {"name", FieldKind::Text, 90, ColumnDisplay::Default},
            {"w1", FieldKind::Text, 250, ColumnDisplay::Default},
            {"w2", FieldKind::Text, 250, ColumnDisplay::Default},
            {"w3", FieldKind::Text, 250, ColumnDisplay::Default}};
}

inline MemoryRowSource sixColumnRows(int rows) {
    std::vector<MemoryRowSource::Row> values;
    for (int row = 0; row < rows; ++row) {
        const std::string n = std::to_string(row);
        values.push_back({"C" + n, std::to_string((row * 37) % 101) + ".5", "name " + n, "a" + n, "b" + n, "c" + n});
    }
    return MemoryRowSource(std::move(values));
}

// The columns' names in the order the header shows them, hidden ones left out.
inline QStringList shownNames(const DataGrid& grid) {
    const QHeaderView* header = grid.tableView()->horizontalHeader();
    QStringList names;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            names << grid.model()->headerData(column, Qt::Horizontal).toString();
    }
    return names;
}

// Drags a column's header onto another column's place, as the mouse does.
inline void dragColumn(QHeaderView* header, int column, int ontoColumn) {
    QWidget* area = header->viewport();
    const int y = header->height() / 2;
    const QPoint from(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, y);
    // Past the near half of the section it takes the place of.
    const bool leftwards = header->visualIndex(ontoColumn) < header->visualIndex(column);
    const int into = header->sectionSize(ontoColumn) * (leftwards ? 1 : 3) / 4;
    const QPoint to(header->sectionViewportPosition(ontoColumn) + into, y);
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 8; ++step) {
        const QPoint at = from + (to - from) * step / 8;
        QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &move);
    }
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
}

// Asks for the context menu over a column's header, as a right click does,
// and returns the menu it opened.
inline QMenu* contextMenuOverHeader(DataGrid& grid, int column, QHeaderView* header = nullptr) {
    if (!header) header = grid.tableView()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
    QApplication::sendEvent(header->viewport(), &event);
    return grid.contextMenu();
}

inline void trigger(QMenu* menu, const char* action) {
    QAction* found = menu->findChild<QAction*>(QString::fromLatin1(action));
    if (found && found->isEnabled()) found->trigger();
    menu->hide();
}

}  // namespace worvanta::grid::testing
