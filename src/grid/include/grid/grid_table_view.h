#pragma once
#include <QTableView>

namespace worvanta::grid {

class GridHeaderView;

// The grid's table: read-only, fixed row heights (so a million rows cost
// nothing up front), a narrow row indicator, cells selected by mouse and
// keyboard in any number (whole rows through the row indicator), and Enter
// moving to the next cell (to the first cell of the next row at the end of
// a row). Ctrl+Tab, and Tab from the last cell, leave the grid; Up from the
// first row and Ctrl+Shift+F ask for the current column's filter entry
// (Ctrl+F is the grid's search).
class GridTableView : public QTableView {
    Q_OBJECT
public:
    explicit GridTableView(QWidget* parent = nullptr);

    GridHeaderView* gridHeader() const { return header_; }
    void setSelectionModel(QItemSelectionModel* selectionModel) override;

signals:
    void copyRequested();
    void filterEntryRequested(int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool moveToNextCell();
    bool leaveGrid(bool forward);

    GridHeaderView* header_;
    QItemSelectionModel* headerSelection_ = nullptr;
};

}  // namespace worvanta::grid
