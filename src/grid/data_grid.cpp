/*
 * Assembles a grid widget from a GridModel and a GridTableView, with a filter row above and a
 * navigator bar below that holds the selection totals, a pending-rows notice and the search bar,
 * and wires their signals together. Filter edits go to the model, header clicks cycle the sort,
 * and the navigator buttons move the current row. Around a model reset it keeps the current
 * record, column and horizontal scroll, so a sort or filter leaves the user where they were; a new
 * source or new columns make the first row current instead. sourceChanging_ tells these cases
 * apart, so it must be true across setColumns and across each beginSourceChange/endSourceChange
 * pair.
 */
#include "grid/data_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>

#include "grid/column_fit.h"
#include "grid/filter_row.h"
#include "grid/grid_appearance.h"
#include "grid/grid_header_view.h"
#include "grid/grid_model.h"
#include "grid/grid_navigator.h"
#include "grid/grid_table_view.h"
#include "grid/row_filter.h"
#include "grid/selection_totals_label.h"
#include "grid_search.h"
#include "ui/caption_fit.h"

namespace worvanta::grid {
namespace {

// The right padding leaves the sort mark its room beside the caption.
const QString kSectionFrame = QStringLiteral(
                                  "QHeaderView::section { border: none; border-right: 1px solid #7f9db9; "
                                  "border-bottom: 1px solid #7f9db9; padding: 1px %1px 1px 3px; }\n")
                                  .arg(GridHeaderView::kMarkRoom);
// Row indicator sections need no room for a sort mark, so their padding is even.
const QString kRowIndicatorFrame = QStringLiteral(
    "QHeaderView::section { border: none; border-right: 1px solid #7f9db9; "
    "border-bottom: 1px solid #7f9db9; padding: 1px 3px; }\n");

}  // namespace

DataGrid::DataGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cxGrid1"));
    model_ = new GridModel(this);
    view_ = new GridTableView(this);
    view_->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    view_->setModel(model_);
    filterRow_ = new FilterRow(*view_, this);
    navigator_ = new GridNavigator(this);
    // The totals label is parented to the navigator, which then places it in its bar.
    totals_ = new SelectionTotalsLabel(*view_, *model_, navigator_);
    navigator_->addToBar(totals_);
    // While a worker filters or sorts a large grid, the rows shown are the earlier ones.
    auto* pending = new QLabel(QStringLiteral("Se actualizeaza randurile..."), navigator_);
    pending->setObjectName(QStringLiteral("rowsPendingNotice"));
    pending->hide();
    navigator_->addToBar(pending);
    // The model's bool toggles the notice directly.
    connect(model_, &GridModel::rowsPendingChanged, pending, &QLabel::setVisible);
    setFocusProxy(view_);  // the grid is one stop of the Tab key: its table

    // The notice is a child of the viewport and lets mouse events through to the table; the event
    // filter installed below keeps it sized to the viewport.
    noRows_ = new QLabel(QStringLiteral("Niciun rand nu corespunde filtrelor."), view_->viewport());
    noRows_->setObjectName(QStringLiteral("noRowsNotice"));
    noRows_->setAlignment(Qt::AlignCenter);
    noRows_->setAttribute(Qt::WA_TransparentForMouseEvents);
    noRows_->hide();
    view_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(filterRow_);
    layout->addWidget(view_, 1);
    layout->addWidget(navigator_);

    connect(filterRow_, &FilterRow::filterEdited, model_, &GridModel::setFilter);
    connect(model_, &GridModel::filterChecked, filterRow_, &FilterRow::showFilterError);
    connect(model_, &GridModel::regionalFormChanged, this, &DataGrid::showFilterHints);
    // Going back from the filter row keeps the current row (row 0 when there is none) and moves to
    // the filter's column; focus goes to the table even when it has no rows.
    connect(filterRow_, &FilterRow::gridRequested, this, [this](int column) {
        const int row = std::max(currentRow(), 0);
        if (model_->rowCount() > 0) view_->setCurrentIndex(model_->index(row, column));
        view_->setFocus(Qt::ShortcutFocusReason);
    });
    connect(view_, &GridTableView::filterEntryRequested, filterRow_, &FilterRow::focusEditor);
    connect(view_, &GridTableView::copyRequested, this, [this] { copySelection(false); });
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::onHeaderClicked);
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::onAboutToReset);
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::onRowsReset);
    // Each change of the current cell updates the model's current row and the navigator's counter.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &DataGrid::onCurrentChanged);
    connect(navigator_, &GridNavigator::firstRequested, this, [this] { setCurrentRow(0); });
    connect(navigator_, &GridNavigator::previousRequested, this, [this] { setCurrentRow(currentRow() - 1); });
    connect(navigator_, &GridNavigator::nextRequested, this, [this] { setCurrentRow(currentRow() + 1); });
    connect(navigator_, &GridNavigator::lastRequested, this, [this] { setCurrentRow(model_->rowCount() - 1); });
    buildContextMenu();
    connectFrozenColumns();
    search_ = new GridSearch(*view_, *model_, this);
    navigator_->addAtRightEnd(search_->bar());
    search_->addToMenu(menu_);
}

void DataGrid::setColumns(GridColumns columns) {
    QStringList names;
    for (const GridColumn& column : columns) names << QString::fromStdString(column.field);
    const int count = static_cast<int>(columns.size());
    // The flag is set while the model resets for the new columns, so onRowsReset makes the first
    // row current rather than looking for a kept record.
    sourceChanging_ = true;
    model_->setColumns(std::move(columns));
    sourceChanging_ = false;
    arrangeDefault();
    filterRow_->setColumnCount(count, names);
    showFilterHints();
    // Column -1 clears the sort mark, since new columns start unsorted.
    view_->setSortMark(-1, Qt::AscendingOrder);
    fitColumnsToValues();
}

void DataGrid::showFilterHints() {
    QStringList hints;
    // The hints depend on the regional form, which is why this also runs when that form changes.
    for (const GridColumn& column : model_->columns()) hints << filterHint(column, model_->regionalForm());
    filterRow_->setHints(hints);
}

void DataGrid::applyStyleSheet(const ui::GridStyleSheet& sheet) {
    model_->setStyleSheet(sheet, view_->font());
    view_->setPalette(dataPalette(sheet, view_->palette()));
    // The fixed frame comes first, so the sheet's rule can override it.
    view_->horizontalHeader()->setStyleSheet(kSectionFrame +
                                             styleRule(QStringLiteral("QHeaderView::section"), sheet.header));
    // A sheet without a header text color gives an invalid QColor.
    view_->gridHeader()->setMarkColor(sheet.header.textColor ? colorOf(*sheet.header.textColor) : QColor());
    view_->verticalHeader()->setStyleSheet(kRowIndicatorFrame +
                                           styleRule(QStringLiteral("QHeaderView::section"), sheet.indicator));
    filterRow_->setEditorStyleSheet(styleRule(QStringLiteral("QLineEdit"), sheet.filterBox));
    // The filter row's background is set only when the sheet gives one; otherwise the earlier
    // palette stays.
    if (sheet.background.background) {
        QPalette palette = filterRow_->palette();
        palette.setColor(QPalette::Window, colorOf(*sheet.background.background));
        filterRow_->setPalette(palette);
        filterRow_->setAutoFillBackground(true);
    }
    // The frozen header copies the main header's style sheet and mark color, so this must come
    // after both are set.
    view_->frozenHeader()->setStyleSheet(view_->horizontalHeader()->styleSheet());
    view_->frozenHeader()->setMarkColor(view_->gridHeader()->markColor());
    // arranging_ stays true while the header sections are fitted and returns to its old value at
    // the end of the scope.
    const QScopedValueRollback<bool> arranging(arranging_, true);
    ui::fitHeaderSections(view_->horizontalHeader());  // the header's font may have changed
}

void DataGrid::beginSourceChange() {
    sourceChanging_ = true;
    model_->beginSourceChange();
}

void DataGrid::endSourceChange(const RowSource* source) {
    // The flag is cleared only after the model has ended the change, so the reset handlers still
    // see a source change.
    model_->endSourceChange(source);
    sourceChanging_ = false;
    fitColumnsToValues();
}

void DataGrid::setSource(const RowSource* source) {
    beginSourceChange();
    endSourceChange(source);
}

int DataGrid::currentRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DataGrid::setCurrentRow(int row) {
    const int rows = model_->rowCount();
    if (rows == 0) return;
    // With 10 rows, row 12 becomes 9 and row -1 becomes 0.
    row = std::clamp(row, 0, rows - 1);
    const QModelIndex current = view_->currentIndex();
    // Without a current cell, the first shown column is used, or column 0 when it returns a
    // negative value.
    const int column = current.isValid() ? current.column() : std::max(view_->firstShownColumn(), 0);
    view_->setCurrentIndex(model_->index(row, column));
    view_->scrollTo(model_->index(row, column));
}

QString DataGrid::recordCounterText() const { return navigator_->counterText(); }

void DataGrid::sortByColumn(int column, Qt::SortOrder order) {
    view_->setSortMark(column, order);
    // The same order again costs a large grid nothing.
    if (column == model_->sortColumn() && (column < 0 || order == model_->sortOrder())) return;
    model_->sort(column, order);
    layoutChanged();
}

void DataGrid::onHeaderClicked(int column) {
    // Ascending, descending, then the server's order again.
    if (model_->sortColumn() != column) return sortByColumn(column, Qt::AscendingOrder);
    if (model_->sortOrder() == Qt::AscendingOrder) return sortByColumn(column, Qt::DescendingOrder);
    sortByColumn(-1, Qt::AscendingOrder);
}

void DataGrid::onAboutToReset() {
    const QModelIndex current = view_->currentIndex();
    keptSourceRow_ = -1;
    // The column and scroll are recorded before every reset; the record is kept only for a sort or
    // filter.
    keptColumn_ = current.isValid() ? current.column() : std::max(view_->firstShownColumn(), 0);
    keptHorizontalScroll_ = view_->horizontalScrollBar()->value();
    // The view row is mapped to its source row so that the record can be found again after the
    // rows are reordered or filtered.
    if (!sourceChanging_ && current.isValid() && current.row() < model_->rowCount())
        keptSourceRow_ = model_->sourceRow(current.row());
}

void DataGrid::onRowsReset() {
    // With no kept record, kept is -1, and std::max below then falls back to row 0.
    const int kept = keptSourceRow_ >= 0 ? model_->rowOfSource(keptSourceRow_) : -1;
    keptSourceRow_ = -1;
    // With no rows, nothing can be current; onCurrentChanged still updates the counter and the
    // notice.
    if (model_->rowCount() == 0) {
        onCurrentChanged();
        return;
    }
    if (sourceChanging_) {
        // Like the grid after a query opens, the first record becomes current.
        view_->setCurrentIndex(model_->index(0, std::max(view_->firstShownColumn(), 0)));
        return;
    }
    // A sort or a filter: the same record stays current and in view, the
    // columns where they were.
    const int column = std::min(keptColumn_, model_->columnCount() - 1);
    const QModelIndex current = model_->index(std::max(kept, 0), column);
    view_->setCurrentIndex(current);
    view_->scrollTo(current, QAbstractItemView::PositionAtCenter);
    // The scroll is restored after scrollTo, which may have moved it sideways.
    view_->horizontalScrollBar()->setValue(keptHorizontalScroll_);
}

void DataGrid::onCurrentChanged() {
    model_->setCurrentRow(currentRow());
    showPosition();
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    // The notice covers the data area whatever its size.
    if (watched == view_->viewport() && event->type() == QEvent::Resize)
        noRows_->setGeometry(view_->viewport()->rect());
    return QWidget::eventFilter(watched, event);
}

void DataGrid::showPosition() {
    // Without a source, zero rows count as loaded.
    const int loaded = model_->source() ? model_->source()->rowCount() : 0;
    const bool filtered = model_->isFiltered();
    navigator_->showPosition(currentRow(), model_->rowCount(), loaded, filtered);
    // The notice shows only when a filter hides every loaded row; an empty, unfiltered grid shows
    // none.
    const bool allHidden = filtered && loaded > 0 && model_->rowCount() == 0;
    noRows_->setGeometry(view_->viewport()->rect());
    noRows_->setVisible(allHidden);
}

}  // namespace worvanta::grid
