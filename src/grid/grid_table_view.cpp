#include "grid/grid_table_view.h"

#include <QKeyEvent>

#include "grid/grid_header_view.h"

namespace worvanta::grid {

GridTableView::GridTableView(QWidget* parent) : QTableView(parent) {
    header_ = new GridHeaderView(this);
    setHorizontalHeader(header_);
    // The style sheet draws every section alike, selected or not.
    header_->setHighlightSections(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    setSortingEnabled(false);  // the grid sorts on a header click itself
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(18);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

// A header that shares the cells' selection asks it, each time it paints,
// whether every row of each column it shows is selected: over a million
// rows that kept the window from answering for a tenth of a second after
// "Selecteaza tot". The header gets a selection of its own, always empty;
// a click on it still selects the column through the view.
void GridTableView::setSelectionModel(QItemSelectionModel* selectionModel) {
    QTableView::setSelectionModel(selectionModel);
    if (!selectionModel) return;
    QItemSelectionModel* old = headerSelection_;
    headerSelection_ = new QItemSelectionModel(selectionModel->model(), this);
    header_->setSelectionModel(headerSelection_);
    delete old;
}

bool GridTableView::moveToNextCell() {
    const QModelIndex current = currentIndex();
    const int rows = model()->rowCount();
    const int columns = model()->columnCount();
    if (rows == 0 || columns == 0) return true;
    int row = current.isValid() ? current.row() : 0;
    int column = current.isValid() ? current.column() + 1 : 0;
    if (column >= columns) {
        column = 0;
        row = std::min(row + 1, rows - 1);
        if (current.row() == rows - 1) column = columns - 1;  // the last cell stays put
    }
    setCurrentIndex(model()->index(row, column));
    return true;
}

// Passes the focus on as if the grid were one control, past its cells.
bool GridTableView::leaveGrid(bool forward) { return QAbstractScrollArea::focusNextPrevChild(forward); }

void GridTableView::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const QModelIndex current = currentIndex();
    const int rows = model() ? model()->rowCount() : 0;
    const int columns = model() ? model()->columnCount() : 0;
    const bool atLastCell = !current.isValid() || (current.row() == rows - 1 && current.column() == columns - 1);
    const bool atFirstCell = !current.isValid() || (current.row() == 0 && current.column() == 0);
    const auto done = [event](bool) { event->accept(); };

    if (event->key() == Qt::Key_Tab && (modifiers & Qt::ControlModifier))
        return done(leaveGrid(!(modifiers & Qt::ShiftModifier)));
    if (event->key() == Qt::Key_Backtab && (modifiers & Qt::ControlModifier)) return done(leaveGrid(false));
    if (event->key() == Qt::Key_Tab && modifiers == Qt::NoModifier && atLastCell) return done(leaveGrid(true));
    if (event->key() == Qt::Key_Backtab && atFirstCell) return done(leaveGrid(false));
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && model()) return done(moveToNextCell());
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        return done(true);
    }
    if ((event->key() == Qt::Key_F && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) ||
        (event->key() == Qt::Key_Up && modifiers == Qt::NoModifier && (!current.isValid() || current.row() == 0))) {
        emit filterEntryRequested(current.isValid() ? current.column() : 0);
        return done(true);
    }
    QTableView::keyPressEvent(event);
}

}  // namespace worvanta::grid
