/*
 * Builds the laid-over table of FrozenColumns and keeps it in step with the grid. The table, its
 * GridHeaderView and the edge line stay hidden until place finds a nonzero width. followModel is
 * called after the grid's model or selection model changes: it shares both and then syncs. sync
 * copies the grid header's order, widths and hidden columns, shows only the first count_ shown
 * positions, and then calls place. Changes go both ways: grid header signals call sync, and moves
 * or resizes on the overlay header are copied back. syncing_ keeps the overlay's own signals from
 * echoing during sync.
 */
#include "frozen_columns.h"

#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>

#include "grid/grid_header_view.h"
#include "grid/grid_table_view.h"

namespace worvanta::grid {

FrozenColumns::FrozenColumns(GridTableView& grid) : QObject(&grid), grid_(grid) {
    view_ = new QTableView(&grid);
    view_->setObjectName(QStringLiteral("frozenColumnsView"));
    header_ = new GridHeaderView(view_);
    header_->setObjectName(QStringLiteral("frozenColumnsHeader"));
    view_->setHorizontalHeader(header_);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setVerticalScrollMode(grid.verticalScrollMode());
    view_->setFrameShape(QFrame::NoFrame);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(grid.selectionBehavior());
    view_->setSelectionMode(grid.selectionMode());
    view_->setWordWrap(false);
    // The keyboard stays with the grid: a click here gives it the focus.
    view_->setFocusPolicy(Qt::NoFocus);
    view_->viewport()->setFocusPolicy(Qt::NoFocus);
    view_->hide();
    edge_ = new QFrame(&grid);
    edge_->setObjectName(QStringLiteral("frozenColumnsEdge"));
    edge_->setAutoFillBackground(true);
    QPalette line = edge_->palette();
    line.setColor(QPalette::Window, QColor(0x7F, 0x9D, 0xB9));
    edge_->setPalette(line);
    edge_->hide();

    // The two scroll bars follow each other. setValue with an unchanged value emits nothing, so
    // the pair does not loop.
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, view_->verticalScrollBar(), &QScrollBar::setValue);
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, grid.verticalScrollBar(), &QScrollBar::setValue);
    QHeaderView* gridHeader = grid.horizontalHeader();
    connect(gridHeader, &QHeaderView::sectionMoved, this, &FrozenColumns::sync);
    connect(gridHeader, &QHeaderView::sectionResized, this, &FrozenColumns::sync);
    connect(header_, &QHeaderView::sectionMoved, this, &FrozenColumns::followHeaderMoved);
    connect(header_, &QHeaderView::sectionResized, this, &FrozenColumns::followHeaderResized);
}

void FrozenColumns::followModel() {
    view_->setModel(grid_.model());
    view_->setSelectionModel(grid_.selectionModel());
    // As the grid's header, this one keeps an empty selection of its own:
    // asking the cells' selection whether whole columns are selected costs
    // a million-row grid a tenth of a second at each paint.
    if (grid_.model()) {
        // The header gets a new, empty selection model that it owns. The old one is deleted only
        // if header_ owns it and it is not the grid's cell selection.
        QItemSelectionModel* old = header_->selectionModel();
        header_->setSelectionModel(new QItemSelectionModel(grid_.model(), header_));
        if (old && old != grid_.selectionModel() && old->parent() == header_) delete old;
    }
    sync();
}

void FrozenColumns::setCount(int count) {
    // A negative count is taken as 0.
    count_ = std::max(count, 0);
    sync();
}

bool FrozenColumns::isFrozen(int column) const {
    const int visual = grid_.horizontalHeader()->visualIndex(column);
    return visual >= 0 && visual < count_;
}

// Example: count 2 with widths 100 and 80, the second hidden, gives 100. The result is capped at
// the viewport's width.
int FrozenColumns::width() const {
    if (count_ == 0) return 0;
    const QHeaderView* header = grid_.horizontalHeader();
    int width = 0;
    for (int visual = 0; visual < std::min(count_, header->count()); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) width += header->sectionSize(logical);
    }
    return std::min(width, grid_.viewport()->width());
}

void FrozenColumns::sync() {
    if (syncing_ || !view_->model()) return;
    syncing_ = true;
    const QHeaderView* gridHeader = grid_.horizontalHeader();
    // Each logical column is moved to the same position it has in the grid. Sections past count_,
    // or hidden in the grid, are hidden here, and only the shown ones get the grid's width.
    for (int visual = 0; visual < gridHeader->count(); ++visual) {
        const int logical = gridHeader->logicalIndex(visual);
        const int at = header_->visualIndex(logical);
        if (at != visual) header_->moveSection(at, visual);
        const bool shown = visual < count_ && !gridHeader->isSectionHidden(logical);
        if (shown) header_->resizeSection(logical, gridHeader->sectionSize(logical));
        header_->setSectionHidden(logical, !shown);
    }
    view_->verticalHeader()->setDefaultSectionSize(grid_.verticalHeader()->defaultSectionSize());
    view_->setShowGrid(grid_.showGrid());
    header_->setSortMark(grid_.gridHeader()->sortMarkSection(), grid_.gridHeader()->sortMarkOrder());
    syncing_ = false;
    place();
}

void FrozenColumns::place() {
    const int width = this->width();
    if (width == 0) {
        view_->hide();
        edge_->hide();
        return;
    }
    const QHeaderView* gridHeader = grid_.horizontalHeader();
    // Starts after the grid's frame and its row header. The height covers the header plus the data
    // area.
    const int left = grid_.frameWidth() + (grid_.verticalHeader()->isVisible() ? grid_.verticalHeader()->width() : 0);
    header_->setFixedHeight(gridHeader->height());
    const int height = gridHeader->height() + grid_.viewport()->height();
    view_->setGeometry(left, grid_.frameWidth(), width, height);
    // Set directly because the scroll bar link only acts on a change.
    view_->verticalScrollBar()->setValue(grid_.verticalScrollBar()->value());
    view_->show();
    // Two pixels straddling the overlay's right border, raised above it.
    edge_->setGeometry(left + width - 1, grid_.frameWidth(), 2, height);
    edge_->show();
    edge_->raise();
}

void FrozenColumns::followHeaderMoved(int /*logical*/, int oldVisual, int newVisual) {
    if (syncing_) return;
    // Both headers hold every column in the same order.
    grid_.horizontalHeader()->moveSection(oldVisual, newVisual);
}

void FrozenColumns::followHeaderResized(int logical, int /*oldSize*/, int newSize) {
    // A size of 0 is not passed on, so the grid's column keeps its width.
    if (syncing_ || newSize == 0) return;
    grid_.horizontalHeader()->resizeSection(logical, newSize);
}

}  // namespace worvanta::grid
