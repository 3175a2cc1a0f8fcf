// The grid's layout: moving, hiding and freezing columns, the widths sized
// by hand, and the file that keeps them for the next run.
#include <QAction>
#include <QHeaderView>
#include <QHideEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

#include "common/app_error.h"
#include "grid/column_fit.h"
#include "grid/data_grid.h"
#include "grid/filter_row.h"
#include "grid/grid_header_view.h"
#include "grid/grid_model.h"
#include "grid/grid_table_view.h"
#include "grid/layout_file.h"
#include "ui/application_title.h"
#include "ui/prompter.h"

namespace worvanta::grid {
namespace {

// A drag of a column's edge resizes it many times; the file is written once it rests.
constexpr int kLayoutSaveDelayMs = 1000;

const QString kSaveFailed = QStringLiteral(
    "Aspectul grilei nu a putut fi salvat:\n%1\nColoanele vor avea aspectul implicit la urmatoarea deschidere.");

}  // namespace

DataGrid::~DataGrid() {
    // The last change is not lost when the program ends before the timer.
    if (layoutUnsaved_ && !layoutFile_.isEmpty()) {
        try {
            writeLayoutFile(layoutFile_, layout());
        } catch (const std::exception&) {
            // Nothing to tell anyone once the window is gone.
        }
    }
}

QStringList DataGrid::columnNames() const {
    QStringList names;
    for (const GridColumn& column : model_->columns()) names << QString::fromStdString(column.field);
    return names;
}

void DataGrid::connectFrozenColumns() {
    layoutSave_ = new QTimer(this);
    layoutSave_->setSingleShot(true);
    layoutSave_->setInterval(kLayoutSaveDelayMs);
    connect(layoutSave_, &QTimer::timeout, this, &DataGrid::saveLayout);

    QHeaderView* header = view_->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &DataGrid::onSectionResized);
    connect(header, &QHeaderView::sectionMoved, this, [this] {
        filterRow_->realign();
        layoutChanged();
    });
    // The frozen columns' table answers clicks and the context menu as the grid's.
    QTableView* frozen = view_->frozenView();
    connect(view_->frozenHeader(), &QHeaderView::sectionClicked, this, &DataGrid::onHeaderClicked);
    frozen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(frozen, &QWidget::customContextMenuRequested, this, [this, frozen](const QPoint& pos) {
        const QModelIndex cell = frozen->indexAt(pos);
        showContextMenu(frozen->viewport()->mapToGlobal(pos), cell, cell.column());
    });
    GridHeaderView* frozenHeader = view_->frozenHeader();
    frozenHeader->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(frozenHeader, &QWidget::customContextMenuRequested, this, [this, frozenHeader](const QPoint& pos) {
        showContextMenu(frozenHeader->mapToGlobal(pos), {}, frozenHeader->logicalIndexAt(pos));
    });
}

void DataGrid::onSectionResized(int column, int /*oldSize*/, int newSize) {
    filterRow_->realign();
    if (arranging_ || newSize == 0) return;
    // A width the user gave stays his, whatever the values.
    if (column >= 0 && column < static_cast<int>(widthsByHand_.size()))
        widthsByHand_[static_cast<std::size_t>(column)] = newSize;
    layoutChanged();
}

void DataGrid::layoutChanged() {
    if (arranging_) return;
    layoutUnsaved_ = true;
    if (!layoutFile_.isEmpty()) layoutSave_->start();
}

GridLayout DataGrid::layout() const {
    GridLayout layout;
    const QHeaderView* header = view_->horizontalHeader();
    const QStringList names = columnNames();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        ColumnLayout entry{names.value(column), std::nullopt, header->isSectionHidden(column)};
        const int byHand = column < static_cast<int>(widthsByHand_.size())
                               ? widthsByHand_[static_cast<std::size_t>(column)]
                               : 0;
        if (byHand > 0) entry.width = byHand;
        layout.columns.push_back(entry);
    }
    layout.frozen = view_->frozenCount();
    const int sorted = view_->gridHeader()->sortMarkSection();
    if (sorted >= 0) {
        layout.sortColumn = names.value(sorted);
        layout.descending = view_->gridHeader()->sortMarkOrder() == Qt::DescendingOrder;
    }
    return layout;
}

void DataGrid::applyLayout(const GridLayout& saved) {
    const QStringList names = columnNames();
    const std::optional<GridLayout> matched = matchedLayout(saved, names);
    if (!matched) return;
    {
        const QScopedValueRollback<bool> arranging(arranging_, true);
        QHeaderView* header = view_->horizontalHeader();
        for (std::size_t i = 0; i < matched->columns.size(); ++i) {
            const ColumnLayout& entry = matched->columns[i];
            const int column = static_cast<int>(names.indexOf(entry.name));
            header->moveSection(header->visualIndex(column), static_cast<int>(i));
            const auto at = static_cast<std::size_t>(column);
            widthsByHand_[at] = entry.width.value_or(0);
            header->resizeSection(column, entry.width.value_or(model_->columns()[at].width));
            header->setSectionHidden(column, entry.hidden);
        }
        view_->setFrozenCount(matched->frozen);
        sortByColumn(static_cast<int>(names.indexOf(matched->sortColumn)),
                     matched->descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        fitColumnsToValues();
    }
    // The current cell is never in a hidden column: the keyboard would be stuck there.
    const QModelIndex current = view_->currentIndex();
    if (current.isValid() && view_->horizontalHeader()->isSectionHidden(current.column()))
        view_->setCurrentIndex(model_->index(current.row(), view_->firstShownColumn()));
    filterRow_->realign();
}

// The designed order and widths, every column shown, none frozen; the sort
// is left to the caller.
void DataGrid::arrangeDefault() {
    const QScopedValueRollback<bool> arranging(arranging_, true);
    QHeaderView* header = view_->horizontalHeader();
    const GridColumns& columns = model_->columns();
    widthsByHand_.assign(columns.size(), 0);
    view_->setFrozenCount(0);
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        header->moveSection(header->visualIndex(column), column);
        header->setSectionHidden(column, false);
        header->resizeSection(column, columns[static_cast<std::size_t>(column)].width);
    }
}

void DataGrid::restoreDefaultLayout() {
    arrangeDefault();
    {
        const QScopedValueRollback<bool> arranging(arranging_, true);
        sortByColumn(-1, Qt::AscendingOrder);
        fitColumnsToValues();
        view_->horizontalScrollBar()->setValue(0);
    }
    filterRow_->realign();
    layoutChanged();
}

// Widens the columns whose width the user did not give to their values.
void DataGrid::fitColumnsToValues() {
    const QScopedValueRollback<bool> arranging(arranging_, true);
    QHeaderView* header = view_->horizontalHeader();
    for (int column = 0; column < model_->columnCount(); ++column) {
        if (column < static_cast<int>(widthsByHand_.size()) && widthsByHand_[static_cast<std::size_t>(column)] > 0)
            continue;
        const int needed = fittedColumnWidth(*view_, column);
        if (needed > header->sectionSize(column) && !header->isSectionHidden(column))
            header->resizeSection(column, needed);
    }
}

void DataGrid::setLayoutFile(const QString& path) {
    saveLayout();  // what the earlier file was owed
    layoutFile_ = path;
    saveFailureTold_ = false;
    arrangeDefault();
    sortByColumn(-1, Qt::AscendingOrder);
    if (const std::optional<GridLayout> saved = readLayoutFile(path)) applyLayout(*saved);
    fitColumnsToValues();
    filterRow_->realign();
    layoutUnsaved_ = false;
}

void DataGrid::saveLayout() {
    layoutSave_->stop();
    if (!layoutUnsaved_ || layoutFile_.isEmpty()) return;
    layoutUnsaved_ = false;
    try {
        writeLayoutFile(layoutFile_, layout());
    } catch (const AppError& error) {
        if (saveFailureTold_) return;
        saveFailureTold_ = true;
        ui::prompter().showWarning(window(), ui::applicationTitle(), kSaveFailed.arg(QString::fromUtf8(error.what())));
    }
}

void DataGrid::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    saveLayout();
}

void DataGrid::setColumnHidden(int column, bool hidden) {
    QHeaderView* header = view_->horizontalHeader();
    if (column < 0 || column >= header->count() || header->isSectionHidden(column) == hidden) return;
    if (hidden && header->count() - header->hiddenSectionCount() <= 1) return;
    {
        const QScopedValueRollback<bool> arranging(arranging_, true);
        header->setSectionHidden(column, hidden);
        view_->setFrozenCount(view_->frozenCount());  // the frozen columns' table follows
    }
    if (!hidden) fitColumnsToValues();  // its values may have come while it was hidden
    // The current cell leaves a hidden column for the next one shown.
    const QModelIndex current = view_->currentIndex();
    if (hidden && current.isValid() && current.column() == column) {
        int next = -1;
        for (int visual = 0; visual < header->count() && next < 0; ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical) && visual > header->visualIndex(column)) next = logical;
        }
        for (int visual = header->count() - 1; visual >= 0 && next < 0; --visual) {
            if (!header->isSectionHidden(header->logicalIndex(visual))) next = header->logicalIndex(visual);
        }
        view_->setCurrentIndex(model_->index(current.row(), next));
    }
    filterRow_->realign();
    layoutChanged();
}

bool DataGrid::canFreezeThrough(int column) const {
    const QHeaderView* header = view_->horizontalHeader();
    if (column < 0 || column >= header->count() || header->isSectionHidden(column)) return false;
    for (int visual = header->visualIndex(column) + 1; visual < header->count(); ++visual) {
        if (!header->isSectionHidden(header->logicalIndex(visual))) return true;
    }
    return false;
}

void DataGrid::freezeColumnsThrough(int column) {
    if (!canFreezeThrough(column)) return;
    view_->setFrozenCount(view_->horizontalHeader()->visualIndex(column) + 1);
    const QModelIndex current = view_->currentIndex();
    if (current.isValid()) view_->scrollTo(current);
    filterRow_->realign();
    layoutChanged();
}

void DataGrid::unfreezeColumns() {
    if (view_->frozenCount() == 0) return;
    view_->setFrozenCount(0);
    filterRow_->realign();
    layoutChanged();
}

void DataGrid::addLayoutActions() {
    menu_->addSeparator();
    columnsMenu_ = menu_->addMenu(QStringLiteral("Coloane"));
    columnsMenu_->setObjectName(QStringLiteral("menuColumns"));
    freezeAction_ = menu_->addAction(QStringLiteral("Ingheata coloanele pana aici"));
    freezeAction_->setObjectName(QStringLiteral("actionFreezeColumns"));
    unfreezeAction_ = menu_->addAction(QStringLiteral("Dezgheata coloanele"));
    unfreezeAction_->setObjectName(QStringLiteral("actionUnfreezeColumns"));
    QAction* defaultLayout = menu_->addAction(QStringLiteral("Aspect implicit"));
    defaultLayout->setObjectName(QStringLiteral("actionDefaultLayout"));
    connect(freezeAction_, &QAction::triggered, this, [this] { freezeColumnsThrough(menuColumn_); });
    connect(unfreezeAction_, &QAction::triggered, this, &DataGrid::unfreezeColumns);
    connect(defaultLayout, &QAction::triggered, this, &DataGrid::restoreDefaultLayout);
}

// The list of columns in the order shown, each checked while shown; the
// last one shown cannot be unchecked.
void DataGrid::updateLayoutActions() {
    columnsMenu_->clear();
    const QHeaderView* header = view_->horizontalHeader();
    const QStringList names = columnNames();
    const bool lastShown = header->count() - header->hiddenSectionCount() <= 1;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        QAction* action = columnsMenu_->addAction(model_->headerData(column, Qt::Horizontal).toString());
        action->setObjectName(QStringLiteral("actionColumn_") + names.value(column));
        action->setCheckable(true);
        action->setChecked(!header->isSectionHidden(column));
        action->setEnabled(!(action->isChecked() && lastShown));
        connect(action, &QAction::toggled, this, [this, column](bool shown) { setColumnHidden(column, !shown); });
    }
    freezeAction_->setEnabled(canFreezeThrough(menuColumn_));
    unfreezeAction_->setEnabled(view_->frozenCount() > 0);
}

}  // namespace worvanta::grid
