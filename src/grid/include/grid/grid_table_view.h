#pragma once
#include <QTableView>

namespace worvanta::grid {

class FrozenColumns;
class GridHeaderView;

// The grid's table: read-only, fixed row heights (so a million rows cost
// nothing up front), a narrow row indicator, cells selected by mouse and
// keyboard in any number (whole rows through the row indicator), and Enter
// moving to the next cell (to the first cell of the next row at the end of
// a row). Ctrl+Tab, and Tab from the last cell, leave the grid; Up from the
// first row and Ctrl+Shift+F ask for the current column's filter entry
// (Ctrl+F is the grid's search). Columns move by dragging their header;
// moved and hidden columns are passed over in the order shown. The first
// columns in that order can be frozen: they stay in view while the others
// scroll sideways, and the keyboard never leaves the current cell under them.
class GridTableView : public QTableView {
    Q_OBJECT
public:
    explicit GridTableView(QWidget* parent = nullptr);

    GridHeaderView* gridHeader() const { return header_; }
    void setSelectionModel(QItemSelectionModel* selectionModel) override;
    void setModel(QAbstractItemModel* model) override;

    // The sort mark, on the frozen columns' header too.
    void setSortMark(int section, Qt::SortOrder order);

    // How many of the first columns in the order shown stay in view (0: none).
    void setFrozenCount(int count);
    int frozenCount() const;
    bool isColumnFrozen(int column) const;
    // The width the frozen columns take on the left of the data area.
    int frozenWidth() const;
    // The table laid over them, and its header.
    QTableView* frozenView() const;
    GridHeaderView* frozenHeader() const;

    // The first and last columns shown, in the order shown (-1 when none).
    int firstShownColumn() const;
    int lastShownColumn() const;

    // Like QTableView's, and a column that scrolls is brought out from
    // under the frozen ones; a frozen column needs no sideways scroll.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void copyRequested();
    void filterEntryRequested(int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;
    // The width the grid's own fit gives (a double click on a header edge).
    int sizeHintForColumn(int column) const override;

private:
    bool moveToNextCell();
    bool leaveGrid(bool forward);
    GridHeaderView* header_;
    QItemSelectionModel* headerSelection_ = nullptr;
    FrozenColumns* frozen_ = nullptr;
};

}  // namespace worvanta::grid
