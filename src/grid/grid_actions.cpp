// The grid's commands: the context menu, copying, export, fitting the
// columns and clearing the filters.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QHeaderView>
#include <QMenu>
#include <QScopedValueRollback>

#include "common/operation_cancelled.h"
#include "grid/clipboard_text.h"
#include "grid/column_fit.h"
#include "grid/data_grid.h"
#include "grid/filter_row.h"
#include "grid/grid_model.h"
#include "grid/grid_table_view.h"
#include "grid/table_export.h"
#include "ui/background_task.h"
#include "ui/error_display.h"
#include "ui/prompter.h"

namespace worvanta::grid {
namespace {

// Below this many cells a copy takes a blink and runs in place.
constexpr std::size_t kCellsCopiedInPlace = 200'000;

// The default empty key sequence leaves the action without a shortcut.
QAction* addMenuAction(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys = {}) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    action->setShortcutVisibleInContextMenu(true);
    return action;
}

// The columns as the header shows them, left to right.
std::vector<int> shownColumns(const QHeaderView& header, const std::vector<char>* wanted = nullptr) {
    // Goes in visual order, so a moved column is copied or exported where it is shown. wanted is
    // indexed by logical column and must cover every section.
    std::vector<int> columns;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (header.isSectionHidden(logical)) continue;
        if (wanted && !(*wanted)[static_cast<std::size_t>(logical)]) continue;
        columns.push_back(logical);
    }
    return columns;
}

// The export's phases as the progress window names them. While the workbook
// library writes the file the only measure is the file's growing size.
ExportProgress exportProgressOn(ui::TaskContext& context) {
    // The callbacks hold the context by reference and are only used inside the runWithProgress
    // task. Any phase other than Rows counts as writing the file. The polled detail turns the part
    // file's size into MB with one decimal: for example, 3,670,016 bytes reads as 3.5.
    ExportProgress progress;
    progress.phaseStarted = [&context](ExportPhase phase, const QString& partFile) {
        if (phase == ExportPhase::Rows) {
            context.setPhase(QStringLiteral("Se scriu randurile"));
            return;
        }
        context.setPhase(QStringLiteral("Se scrie fisierul"));
        context.setPolledDetail([partFile] {
            constexpr double kMegabyte = 1024.0 * 1024.0;
            const double written = double(QFileInfo(partFile).size()) / kMegabyte;
            return QStringLiteral("%1 MB scrisi").arg(QLocale().toString(written, 'f', 1));
        });
    };
    progress.rowsDone = [&context](std::size_t rows) {
        // Returns false once a cancel has been asked for.
        context.setRowsWritten(rows);
        return !context.cancelRequested();
    };
    progress.cancelRequested = [&context] { return context.cancelRequested(); };
    return progress;
}

RowsDone reportTo(ui::TaskContext& context) {
    // The same report for rows read while copying: it returns false once a cancel is asked for.
    return [&context](std::size_t rows) {
        context.setRowsRead(rows);
        return !context.cancelRequested();
    };
}

}  // namespace

void DataGrid::buildContextMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("gridContextMenu"));
    copyAction_ = addMenuAction(menu_, "actionCopy", QStringLiteral("Copiaza"), QKeySequence::Copy);
    copyWithHeaderAction_ = addMenuAction(menu_, "actionCopyWithHeader", QStringLiteral("Copiaza cu antetul"));
    QAction* selectAll =
        addMenuAction(menu_, "actionSelectAll", QStringLiteral("Selecteaza tot"), QKeySequence::SelectAll);
    menu_->addSeparator();
    QAction* exportRows = addMenuAction(menu_, "actionExport", QStringLiteral("Exporta..."));
    menu_->addSeparator();
    QAction* fit = addMenuAction(menu_, "actionFitColumns", QStringLiteral("Potriveste latimea coloanelor"));
    clearFiltersAction_ = addMenuAction(menu_, "actionClearFilters", QStringLiteral("Sterge filtrele"));
    addLayoutActions();

    connect(copyAction_, &QAction::triggered, this, [this] { copySelection(false); });
    connect(copyWithHeaderAction_, &QAction::triggered, this, [this] { copySelection(true); });
    connect(selectAll, &QAction::triggered, view_, &QAbstractItemView::selectAll);
    connect(exportRows, &QAction::triggered, this, &DataGrid::exportShownRows);
    connect(fit, &QAction::triggered, this, &DataGrid::fitColumnWidths);
    connect(clearFiltersAction_, &QAction::triggered, this, &DataGrid::clearFilters);
    // The enabled states are worked out at each opening, so they match the selection and filtering
    // at that moment.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        const bool anySelected = view_->selectionModel()->hasSelection();
        copyAction_->setEnabled(anySelected);
        copyWithHeaderAction_->setEnabled(anySelected);
        clearFiltersAction_->setEnabled(model_->isFiltered());
    });

    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) {
                // Outside the cells the index is invalid and its column is -1.
                const QModelIndex cell = view_->indexAt(pos);
                showContextMenu(view_->viewport()->mapToGlobal(pos), cell, cell.column());
            });
    for (QHeaderView* header : {view_->horizontalHeader(), view_->verticalHeader()}) {
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& pos) {
            // Only the column header gives a column. The row header gives -1, so the current
            // cell's column is used.
            const int column = header == view_->horizontalHeader() ? header->logicalIndexAt(pos) : -1;
            showContextMenu(header->mapToGlobal(pos), {}, column);
        });
    }
}

void DataGrid::showContextMenu(const QPoint& globalPos, const QModelIndex& cell, int column) {
    // A right click outside the selection selects the cell under it, as spreadsheets do.
    if (cell.isValid() && !view_->selectionModel()->isSelected(cell)) view_->setCurrentIndex(cell);
    const QModelIndex current = view_->currentIndex();
    // Example: a right click on the row header with the current cell at row 4, column 3 makes
    // menuColumn_ 3. With no current cell it is -1.
    menuColumn_ = column >= 0 ? column : (current.isValid() ? current.column() : -1);
    updateLayoutActions();
    menu_->popup(globalPos);
}

ShownTable DataGrid::shownTable() const {
    // The rows are the model's shown source rows, in the grid's order. The columns are the ones
    // not hidden, in header order. With no source, no rows are kept.
    ShownTable table{model_->source(), model_->shownSourceRows(), shownColumns(*view_->horizontalHeader()),
                     model_->columns(), model_->regionalForm()};
    if (!table.source) table.rows.clear();
    return table;
}

ShownTable DataGrid::selectedTable() const {
    ShownTable table{model_->source(), {}, {}, model_->columns(), model_->regionalForm()};
    if (!table.source) return table;
    std::vector<char> rows(static_cast<std::size_t>(model_->rowCount()), 0);
    std::vector<char> columns(static_cast<std::size_t>(model_->columnCount()), 0);
    // Marks every row and every column that any range touches, so the copy is their cross product.
    // Example: rows 1–2 in column A plus row 5 in column C copy rows 1, 2 and 5 in both A and C.
    for (const QItemSelectionRange& range : view_->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) rows[static_cast<std::size_t>(row)] = 1;
        for (int column = range.left(); column <= range.right(); ++column)
            columns[static_cast<std::size_t>(column)] = 1;
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // View rows become source rows in the view's order.
        if (rows[row]) table.rows.push_back(model_->sourceRow(static_cast<int>(row)));
    }
    table.columns = shownColumns(*view_->horizontalHeader(), &columns);
    return table;
}

bool DataGrid::wholeRowsSelected() const {
    const QItemSelection selection = view_->selectionModel()->selection();
    if (selection.isEmpty()) return false;
    const int last = model_->columnCount() - 1;
    // True only when every range spans the first through the last column. copySelection then adds
    // the header even when it was not asked for.
    return std::all_of(selection.begin(), selection.end(),
                       [last](const QItemSelectionRange& range) { return range.left() == 0 && range.right() == last; });
}

void DataGrid::copySelection(bool withHeader) {
    ui::runHandler(this, [this, withHeader] {
        const ShownTable table = selectedTable();
        if (table.rows.empty() || table.columns.empty()) return;
        const bool header = withHeader || wholeRowsSelected();
        ClipboardText copied;
        // Example: 10,000 rows by 15 columns is 150,000 cells, copied in place. 20,000 by 15 is
        // 300,000 cells, copied with a progress window.
        if (table.rows.size() * table.columns.size() <= kCellsCopiedInPlace) {
            copied = clipboardText(table, header);
        } else {
            ui::runWithProgress(this, [&](ui::TaskContext& context) {
                context.setPhase(QStringLiteral("Se copiaza randurile"));
                copied = clipboardText(table, header, reportTo(context));
            });
        }
        QApplication::clipboard()->setMimeData(copiedCellsData(std::move(copied)));
    });
}

void DataGrid::exportShownRows() {
    ui::runHandler(this, [this] {
        // The suggested name comes from the caption and today's date, as CSV. Closing the dialog
        // without a file ends the command.
        const std::optional<QString> file = ui::prompter().chooseSaveFile(
            this, QStringLiteral("dlgExport"),
            suggestedExportName(exportCaption_, QDate::currentDate(), ExportFormat::Csv));
        if (!file) return;
        const ShownTable table = shownTable();
        ui::runWithProgress(this, [&](ui::TaskContext& context) { exportTable(table, *file, exportProgressOn(context)); });
        // The summary counts the rows of the table taken before the export ran.
        emit exported(exportSummaryText(table.rows.size(), *file), *file);
    });
}

// Every column to its values, narrowing too; the widths given by hand give way.
void DataGrid::fitColumnWidths() {
    {
        // arranging_ is true only while fitColumns resizes. It is restored at the end of the
        // block, before layoutChanged runs.
        const QScopedValueRollback<bool> arranging(arranging_, true);
        widthsByHand_.assign(widthsByHand_.size(), 0);
        fitColumns(*view_, true);
    }
    layoutChanged();
}

void DataGrid::clearFilters() {
    // The editors are cleared first, without emitting filterEdited, and then the model drops every
    // filter in one call.
    filterRow_->clearAll();
    model_->clearFilters();
}

}  // namespace worvanta::grid
