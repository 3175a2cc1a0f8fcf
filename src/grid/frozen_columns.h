#pragma once
#include <QObject>

class QFrame;
class QTableView;

namespace worvanta::grid {

class GridHeaderView;
class GridTableView;

// The first columns kept in view while the others scroll sideways: a second
// table laid over the left of the grid's data area, on the same model and
// selection, showing only those columns in the grid's order and widths and
// following its vertical scroll, row heights and sort mark. The grid's own
// table keeps every column (copy, export and the keyboard see one table);
// the columns that scroll pass under the laid-over ones. A column sized or
// moved on the laid-over header is sized or moved in the grid.
class FrozenColumns : public QObject {
    Q_OBJECT
public:
    explicit FrozenColumns(GridTableView& grid);

    void setCount(int count);
    int count() const { return count_; }
    // Of a column of the model: whether it is among the first `count` in the order shown.
    bool isFrozen(int column) const;
    // The width they take on the left of the data area.
    int width() const;

    QTableView* view() const { return view_; }
    GridHeaderView* header() const { return header_; }

    // The model or the selection model of the grid changed.
    void followModel();
    // Order, widths, hidden columns, row height and place again as the grid's.
    void sync();
    void place();

private:
    void followHeaderMoved(int logical, int oldVisual, int newVisual);
    void followHeaderResized(int logical, int oldSize, int newSize);

    GridTableView& grid_;
    QTableView* view_;
    GridHeaderView* header_;
    QFrame* edge_;  // the line the scrolling columns pass under
    int count_ = 0;
    bool syncing_ = false;
};

}  // namespace worvanta::grid
