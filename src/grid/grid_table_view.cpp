#include "grid/grid_table_view.h"

#include <QKeyEvent>
#include <QScrollBar>

#include "frozen_columns.h"
#include "grid/column_fit.h"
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
    frozen_ = new FrozenColumns(*this);
}

void GridTableView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    frozen_->followModel();
}

void GridTableView::setSortMark(int section, Qt::SortOrder order) {
    header_->setSortMark(section, order);
    frozen_->header()->setSortMark(section, order);
}

void GridTableView::setFrozenCount(int count) { frozen_->setCount(count); }
int GridTableView::frozenCount() const { return frozen_->count(); }
bool GridTableView::isColumnFrozen(int column) const { return frozen_->isFrozen(column); }
int GridTableView::frozenWidth() const { return frozen_->width(); }
QTableView* GridTableView::frozenView() const { return frozen_->view(); }
GridHeaderView* GridTableView::frozenHeader() const { return frozen_->header(); }

void GridTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QScrollBar* sideways = horizontalScrollBar();
    const int kept = sideways->value();
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || frozenCount() == 0) return;
    if (isColumnFrozen(index.column())) {
        sideways->setValue(kept);
        return;
    }
    const int covered = frozenWidth();
    const int left = columnViewportPosition(index.column());
    if (left < covered) sideways->setValue(sideways->value() - (covered - left));
}

void GridTableView::updateGeometries() {
    QTableView::updateGeometries();
    if (frozen_) frozen_->place();  // not yet made while the table sets itself up
}

int GridTableView::sizeHintForColumn(int column) const { return fittedColumnWidth(*this, column); }

int GridTableView::firstShownColumn() const {
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int logical = header_->logicalIndex(visual);
        if (!header_->isSectionHidden(logical)) return logical;
    }
    return -1;
}

int GridTableView::lastShownColumn() const {
    for (int visual = header_->count() - 1; visual >= 0; --visual) {
        const int logical = header_->logicalIndex(visual);
        if (!header_->isSectionHidden(logical)) return logical;
    }
    return -1;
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
    const int first = firstShownColumn();
    if (rows == 0 || first < 0) return true;
    if (!current.isValid()) {
        setCurrentIndex(model()->index(0, first));
        return true;
    }
    // The next column shown to the right, else the first of the next row;
    // the last cell stays put.
    int row = current.row();
    int column = -1;
    for (int visual = header_->visualIndex(current.column()) + 1; visual < header_->count() && column < 0; ++visual) {
        const int logical = header_->logicalIndex(visual);
        if (!header_->isSectionHidden(logical)) column = logical;
    }
    if (column < 0) {
        column = row == rows - 1 ? current.column() : first;
        row = std::min(row + 1, rows - 1);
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
    const bool atLastCell = !current.isValid() || (current.row() == rows - 1 && current.column() == lastShownColumn());
    const bool atFirstCell = !current.isValid() || (current.row() == 0 && current.column() == firstShownColumn());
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
        emit filterEntryRequested(current.isValid() ? current.column() : std::max(firstShownColumn(), 0));
        return done(true);
    }
    QTableView::keyPressEvent(event);
}

}  // namespace worvanta::grid
